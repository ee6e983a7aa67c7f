/*
 * Keeps the source's own settings and passes changes on to the backend only once a voice exists.
 * Play, Stop and the setters reach it through Voice(), which opens one when needed; the const
 * queries and OnDestroy compare serials instead, so they neither open a voice nor use an id from a
 * replaced backend.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

namespace engine {

AudioBackend::VoiceId AudioSource::Voice() {
    AudioBackend& backend = AudioBackend::Current();
    // An id means something only to the backend that gave it. A failed open leaves -1 here, so the
    // next call tries again.
    if (voice_ < 0 || backendSerial_ != backend.Serial()) {
        voice_ = backend.OpenVoice();
        backendSerial_ = backend.Serial();
    }
    return voice_;
}

void AudioSource::Play() {
    if (!clip_) return;
    AudioBackend::Current().Play(Voice(), clip_, loop_, HeardVolume());
}

void AudioSource::Stop() {
    if (voice_ >= 0) AudioBackend::Current().Stop(Voice());
}

bool AudioSource::IsPlaying() const {
    const AudioBackend& backend = AudioBackend::Current();
    return voice_ >= 0 && backendSerial_ == backend.Serial() && backend.IsPlaying(voice_);
}

bool AudioSource::StoppedAtDamage() const {
    const AudioBackend& backend = AudioBackend::Current();
    return voice_ >= 0 && backendSerial_ == backend.Serial() && backend.StoppedAtDamage(voice_);
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    if (voice_ >= 0) AudioBackend::Current().SetVolume(Voice(), HeardVolume());
}

void AudioSource::SetLoop(bool loop) {
    if (loop == loop_) return;
    loop_ = loop;
    if (voice_ >= 0) AudioBackend::Current().SetLoop(Voice(), loop_);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (voice_ >= 0) AudioBackend::Current().SetVolume(Voice(), HeardVolume());
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float scale) {
    // A muted source drops the shot altogether, so unmuting does not bring it in later.
    if (!clip || mute_) return;
    AudioBackend::Current().PlayOneShot(std::move(clip), volume_ * std::clamp(scale, 0.0f, 1.0f));
}

void AudioSource::OnDestroy() {
    Component::OnDestroy();
    AudioBackend& backend = AudioBackend::Current();
    if (voice_ >= 0 && backendSerial_ == backend.Serial()) backend.CloseVoice(voice_);
    voice_ = -1;
}

}  // namespace engine
