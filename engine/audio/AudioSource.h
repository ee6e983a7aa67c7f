#pragma once
// AudioSource: plays one clip at a time on its own voice of the current audio backend, plus any
// number of one-shots over it. Muting silences the voice without pausing it: a muted clip goes on
// running and ends when it would. A change of looping applies to the clip that plays (see
// AudioBackend::SetLoop) and to every later Play.
#include <cstdint>
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"

namespace engine {

class AudioClip;

class AudioSource final : public Component {
public:
    const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
    void SetClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }

    void Play();  // the clip from its start (nothing without a clip)
    void Stop();
    bool IsPlaying() const;
    // The clip stopped early at damaged data (see AudioBackend::StoppedAtDamage).
    bool StoppedAtDamage() const;

    bool Mute() const { return mute_; }
    void SetMute(bool mute);
    bool Loop() const { return loop_; }
    void SetLoop(bool loop);
    float Volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to 0..1

    // Plays the clip once over whatever this source plays, at the source's volume times `scale`.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float scale = 1);

protected:
    void OnDestroy() override;

private:
    // The voice on the current backend, opened on first use (again if the backend was replaced).
    AudioBackend::VoiceId Voice();
    float HeardVolume() const { return mute_ ? 0.0f : volume_; }

    std::shared_ptr<const AudioClip> clip_;
    bool mute_ = false;
    bool loop_ = false;
    float volume_ = 1;
    AudioBackend::VoiceId voice_ = -1;
    std::uint64_t backendSerial_ = 0;
};

}  // namespace engine
