#pragma once
// SdlAudioBackend: plays through SDL2_mixer. Every decoded clip is converted once to the device's
// format and kept as a mixer chunk for as long as the clip lives; a voice is a mixer channel of its
// own, and one-shots take any free channel of the rest. A streamed clip (music) plays as a
// MixerStream that the audio thread decodes and mixes over the channels' output, on its voice or as a
// one-shot. A looping clip loops on the sample, without a gap. The
// mixer cannot change a playing channel's loops (a stream can: it simply ends at its pass's end): a loop turned off expires the channel at the end of
// the clip's current pass (by the time it started), and turned on again before that cancels the
// expiry; a clip started once is looped from its next Play.
//
// SDL picks the output device; SDL_AUDIODRIVER chooses another ("disk" writes what is played to
// SDL_DISKAUDIOFILE, "dummy" plays nowhere).
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

class MixerStream;

class SdlAudioBackend final : public AudioBackend {
public:
    // Opens the audio device, or answers nullptr with `error` set (no device, no driver).
    static std::unique_ptr<SdlAudioBackend> Open(std::string& error);
    ~SdlAudioBackend() override;  // halts every channel, then closes the device
    std::string Driver() const;   // the SDL audio driver in use ("pulseaudio", "disk", ...)

    VoiceId OpenVoice() override;
    void CloseVoice(VoiceId voice) override;
    void Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, bool loop, float volume) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    bool StoppedAtDamage(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetLoop(VoiceId voice, bool loop) override;
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volume) override;

private:
    struct Chunk;  // a clip's samples in the device's format
    struct Device {
        int rate;
        unsigned short format;
        int channels;
    };

    explicit SdlAudioBackend(Device device);
    Mix_Chunk* ChunkOf(const std::shared_ptr<const AudioClip>& clip);
    void Start(int channel, const std::shared_ptr<const AudioClip>& clip, int loops, float volume);
    void DropUnusedChunks();
    void StartStream(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, bool loop, float volume);
    std::unique_ptr<MixerStream> TakeStream(VoiceId voice);  // the voice's stream, no longer mixed
    MixerStream* StreamOf(VoiceId voice) const;
    static void MixStreams(void* self, std::uint8_t* out, int length);  // the mixer's post-mix hook (audio thread)
    int ChannelCount() const { return static_cast<int>(playing_.size()); }

    const Device device_;
    std::vector<bool> voiceChannels_;                        // channel i is a voice's (reserved)
    std::vector<std::shared_ptr<const AudioClip>> playing_;  // kept alive while its channel may play it
    struct VoiceStart {
        std::uint32_t ticks = 0;  // SDL_GetTicks when the clip started
        bool loops = false;       // started looping
    };
    std::map<VoiceId, VoiceStart> started_;
    std::map<const AudioClip*, std::unique_ptr<Chunk>> chunks_;
    // Streams playing, by voice (-1: a one-shot). Changed on the main thread under the lock, which the
    // audio thread holds while it mixes them.
    std::vector<std::pair<VoiceId, std::unique_ptr<MixerStream>>> streams_;
    std::mutex streamsLock_;
};

}  // namespace engine
