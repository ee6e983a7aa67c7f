#pragma once
// AudioBackend: what plays sound for the engine's audio sources. Each source owns one voice (a clip
// playing from its start, looping or once, at a volume that may change while it plays); one-shots
// play a clip once on a free voice of their own, over whatever else plays.
//
// The most recently made backend is the current one; sources use it. When none is alive, a silent
// backend stands in, on which a clip once started plays until it is stopped.
// Backends are driven from the main thread only.
#include <cstdint>
#include <memory>

namespace engine {

class AudioClip;

class AudioBackend {
public:
    using VoiceId = int;

    AudioBackend();
    virtual ~AudioBackend();
    AudioBackend(const AudioBackend&) = delete;
    AudioBackend& operator=(const AudioBackend&) = delete;

    static AudioBackend& Current();
    // Distinct for every backend made, so a source can tell that its backend was replaced.
    std::uint64_t Serial() const { return serial_; }

    virtual VoiceId OpenVoice() = 0;
    virtual void CloseVoice(VoiceId voice) = 0;
    // Plays the clip from its start on the voice, replacing what the voice played.
    virtual void Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, bool loop, float volume) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Whether the voice's clip stopped early because its data is damaged, not at its end (until the
    // voice plays again). A backend that cannot tell answers false.
    virtual bool StoppedAtDamage(VoiceId /*voice*/) const { return false; }
    virtual void SetVolume(VoiceId voice, float volume) = 0;  // 0 silences it; it goes on running
    // Whether the voice's clip loops, for what it plays now: a loop turned off ends the clip at the end
    // of its current pass.
    virtual void SetLoop(VoiceId voice, bool loop) = 0;
    virtual void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volume) = 0;

private:
    const std::uint64_t serial_;
    AudioBackend* previous_;
};

}  // namespace engine
