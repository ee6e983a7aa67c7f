/*
 * Simulates playback with a table of voices and logs the requests made on them. Play fills a
 * voice, Advance moves its position and ends it, and the queries read that state. A request for an
 * unknown voice, or a play without a clip, changes nothing and leaves no record.
 */
#include "engine/audio/NullAudioBackend.h"

#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {

AudioBackend::VoiceId NullAudioBackend::OpenVoice() {
    // Ids count up and are not given out again after CloseVoice, so a stale id finds nothing
    // rather than another owner's voice.
    const VoiceId id = nextVoice_++;
    voices_[id] = Voice{};
    return id;
}

void NullAudioBackend::CloseVoice(VoiceId voice) { voices_.erase(voice); }

void NullAudioBackend::Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, bool loop, float volume) {
    const auto found = voices_.find(voice);
    if (found == voices_.end() || !clip) return;
    // The name has to be recorded first, as the next line moves the clip away.
    records_.push_back({Action::Play, voice, clip->Name(), volume, loop});
    // Replaces the whole voice, so a restart also clears the damage flag and goes back to position
    // 0.
    found->second = Voice{std::move(clip), loop, true, false, volume, 0};
}

void NullAudioBackend::Stop(VoiceId voice) {
    const auto found = voices_.find(voice);
    if (found == voices_.end()) return;
    // Recorded even when the voice was already silent, so the log shows requests rather than
    // effects.
    records_.push_back({Action::Stop, voice, {}, 0, false});
    found->second.playing = false;
    found->second.damaged = false;
    found->second.position = 0;
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const {
    const auto found = voices_.find(voice);
    return found != voices_.end() && found->second.playing;
}

bool NullAudioBackend::StoppedAtDamage(VoiceId voice) const {
    const auto found = voices_.find(voice);
    return found != voices_.end() && found->second.damaged;
}

void NullAudioBackend::StopAtDamage(const std::string& clip) {
    for (auto& [id, voice] : voices_) {
        // The playing test comes first because a voice that has not played yet has no clip to ask
        // for its name.
        if (!voice.playing || voice.clip->Name() != clip) continue;
        voice.playing = false;
        voice.damaged = true;
    }
}

void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
    const auto found = voices_.find(voice);
    if (found == voices_.end()) return;
    records_.push_back({Action::Volume, voice, {}, volume, false});
    found->second.volume = volume;
}

void NullAudioBackend::SetLoop(VoiceId voice, bool loop) {
    const auto found = voices_.find(voice);
    if (found == voices_.end()) return;
    records_.push_back({Action::Loop, voice, {}, found->second.volume, loop});
    found->second.loop = loop;
}

bool NullAudioBackend::Loops(VoiceId voice) const {
    const auto found = voices_.find(voice);
    return found != voices_.end() && found->second.loop;
}

void NullAudioBackend::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volume) {
    if (!clip) return;
    records_.push_back({Action::OneShot, -1, clip->Name(), volume, false});
}

void NullAudioBackend::Advance(double seconds) {
    for (auto& [id, voice] : voices_) {
        if (!voice.playing) continue;
        const double length = voice.clip->Seconds();
        voice.position += seconds;
        if (voice.loop) {
            // Keeps what ran over the end: a 2 s loop at 1.5 s, advanced by 1 s, lands at 0.5 s.
            voice.position = std::fmod(voice.position, length);
        } else if (voice.position >= length) {
            voice.playing = false;
            voice.position = 0;
        }
    }
}

std::vector<std::string> NullAudioBackend::NamesOf(Action action) const {
    std::vector<std::string> names;
    for (const auto& record : records_)
        if (record.action == action) names.push_back(record.clip);
    return names;
}

std::vector<std::string> NullAudioBackend::PlayedClips() const { return NamesOf(Action::Play); }
std::vector<std::string> NullAudioBackend::OneShots() const { return NamesOf(Action::OneShot); }

double NullAudioBackend::Position(VoiceId voice) const {
    const auto found = voices_.find(voice);
    // StopAtDamage leaves the stored position as it was, so the playing flag decides whether it
    // counts.
    return found == voices_.end() || !found->second.playing ? 0 : found->second.position;
}

float NullAudioBackend::Volume(VoiceId voice) const {
    const auto found = voices_.find(voice);
    return found == voices_.end() ? 0 : found->second.volume;
}

}  // namespace engine
