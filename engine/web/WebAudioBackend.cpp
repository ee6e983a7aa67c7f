/*
 * Keeps two tables: which voice numbers are open, and which page sound id stands for each clip
 * already sent. Playing looks the clip up through BufferOf, which sends it on first use, and then
 * passes the page just numbers. Calls on a voice that is not open do nothing or answer false.
 */
#include "engine/web/WebAudioBackend.h"

#include <emscripten.h>

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
float Heard(float volume) { return std::clamp(volume, 0.0f, 1.0f); }
}  // namespace

std::unique_ptr<WebAudioBackend> WebAudioBackend::Open(std::string& error) {
    if (EM_ASM_INT({ return Module.tandleAudio && Module.tandleAudio.open() ? 1 : 0; }) == 0) {
        error = "the browser has no Web Audio";
        return nullptr;
    }
    return std::unique_ptr<WebAudioBackend>(new WebAudioBackend());
}

// Voices are stopped before dropAll takes the sounds away from the page.
WebAudioBackend::~WebAudioBackend() {
    for (VoiceId voice = 0; voice < static_cast<VoiceId>(voices_.size()); ++voice) CloseVoice(voice);
    EM_ASM({ Module.tandleAudio.dropAll(); });
}

bool WebAudioBackend::IsOpen(VoiceId voice) const {
    return voice >= 0 && voice < static_cast<VoiceId>(voices_.size()) && voices_[static_cast<std::size_t>(voice)];
}

// Reuses the lowest closed number before growing the list: with 0, 1 and 2 open, closing 1 makes
// the next call answer 1.
AudioBackend::VoiceId WebAudioBackend::OpenVoice() {
    auto free = std::find(voices_.begin(), voices_.end(), false);
    if (free == voices_.end()) free = voices_.insert(voices_.end(), false);
    *free = true;
    return static_cast<VoiceId>(free - voices_.begin());
}

void WebAudioBackend::CloseVoice(VoiceId voice) {
    if (!IsOpen(voice)) return;
    // Must come before the flag is cleared, because Stop ignores a voice that is not open.
    Stop(voice);
    voices_[static_cast<std::size_t>(voice)] = false;
}

// A clip goes to the page once: a decoded one as an audio buffer of floats, a channel at a time; a
// streamed one as its encoded file. The page's sounds of clips that are gone are dropped (what
// plays keeps its own).
int WebAudioBackend::BufferOf(const std::shared_ptr<const AudioClip>& clip) {
    // Expired clips go before the lookup: the map is keyed by address, and a new clip allocated
    // where a dead one was would otherwise find the old clip's sound.
    for (auto it = buffers_.begin(); it != buffers_.end();)
        if (it->second.clip.expired()) {
            EM_ASM({ Module.tandleAudio.drop($0); }, it->second.buffer);
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    if (const auto found = buffers_.find(clip.get()); found != buffers_.end()) return found->second.buffer;
    // Counting starts at 1, which leaves 0 free to mean no sound. A failed send uses up its number
    // but stores nothing, so the next play of that clip tries again.
    const int buffer = ++lastBuffer_;
    if (!(clip->IsStreamed() ? SendStream(buffer, *clip) : SendSamples(buffer, *clip))) {
        Log::Error("[Audio] The browser cannot play clip '{}'", clip->Name());
        return 0;
    }
    buffers_[clip.get()] = {clip, buffer};
    return buffer;
}

bool WebAudioBackend::SendSamples(int buffer, const AudioClip& clip) {
    const int channels = std::max(clip.Channels(), 1);
    const std::vector<std::int16_t>& samples = clip.Samples();
    // Whole frames only: 7 samples in 2 channels give 3 frames, and the last sample is left out.
    const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
    if (frames == 0 || clip.SampleRate() <= 0) return false;
    // Interleaved samples are regrouped by channel: L0 R0 L1 R1 becomes L0 L1 R0 R1. Dividing by
    // 32768 maps -32768 to -1.0 and 16384 to 0.5.
    std::vector<float> planar(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            planar[static_cast<std::size_t>(c) * frames + i] = samples[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] / 32768.0f;
    // The floats are freed when this returns, so the page has to copy them during the call.
    return EM_ASM_INT({ return Module.tandleAudio.buffer($0, $1, $2, $3, $4) ? 1 : 0; }, buffer, planar.data(), channels,
                      static_cast<int>(frames), clip.SampleRate()) != 0;
}

bool WebAudioBackend::SendStream(int buffer, const AudioClip& clip) {
    const std::vector<std::uint8_t>& file = clip.Encoded();
    return !file.empty() &&
           EM_ASM_INT({ return Module.tandleAudio.stream($0, $1, $2) ? 1 : 0; }, buffer, file.data(), static_cast<int>(file.size())) != 0;
}

void WebAudioBackend::Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, bool loop, float volume) {
    if (!IsOpen(voice) || !clip) return;
    const int buffer = BufferOf(clip);
    // A clip that cannot be played still ends what the voice was playing, as a successful Play
    // would replace it.
    if (buffer == 0) return Stop(voice);
    EM_ASM({ Module.tandleAudio.play($0, $1, $2, $3); }, voice, buffer, loop ? 1 : 0, Heard(volume));
}

void WebAudioBackend::Stop(VoiceId voice) {
    if (IsOpen(voice)) EM_ASM({ Module.tandleAudio.stop($0); }, voice);
}

bool WebAudioBackend::IsPlaying(VoiceId voice) const {
    return IsOpen(voice) && EM_ASM_INT({ return Module.tandleAudio.playing($0) ? 1 : 0; }, voice) != 0;
}

bool WebAudioBackend::StoppedAtDamage(VoiceId voice) const {
    return IsOpen(voice) && EM_ASM_INT({ return Module.tandleAudio.damaged($0) ? 1 : 0; }, voice) != 0;
}

void WebAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (IsOpen(voice)) EM_ASM({ Module.tandleAudio.volume($0, $1); }, voice, Heard(volume));
}

void WebAudioBackend::SetLoop(VoiceId voice, bool loop) {
    if (IsOpen(voice)) EM_ASM({ Module.tandleAudio.loop($0, $1); }, voice, loop ? 1 : 0);
}

void WebAudioBackend::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volume) {
    if (!clip) return;
    // Voice -1 is no slot in voices_, so a one-shot cannot be stopped or changed later through
    // this class.
    if (const int buffer = BufferOf(clip)) EM_ASM({ Module.tandleAudio.play(-1, $0, 0, $1); }, buffer, Heard(volume));
}

}  // namespace engine
