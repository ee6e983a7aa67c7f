#pragma once
// NullAudioBackend: plays nothing and records every request, for tests. Time stands still unless
// Advance moves it: a clip played once ends when the time passed reaches its length; a looping
// clip never ends. One-shots are recorded and are over at once. StopAtDamage stands in for a clip
// whose data turns out damaged as it plays.
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class NullAudioBackend final : public AudioBackend {
public:
    enum class Action { Play,
                        Stop,
                        Volume,
                        Loop,
                        OneShot };
    struct Record {
        Action action;
        VoiceId voice;     // -1 for a one-shot
        std::string clip;  // the clip's name (Play, OneShot)
        float volume;      // Play, Volume, OneShot
        bool loop;         // Play, Loop
    };

    VoiceId OpenVoice() override;
    void CloseVoice(VoiceId voice) override;
    void Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, bool loop, float volume) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    bool StoppedAtDamage(VoiceId voice) const override;
    bool Loops(VoiceId voice) const;
    void SetVolume(VoiceId voice, float volume) override;
    void SetLoop(VoiceId voice, bool loop) override;
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volume) override;

    // Moves every playing voice on by this many seconds.
    void Advance(double seconds);
    // Stops every playing voice whose clip has this name, as at damaged data.
    void StopAtDamage(const std::string& clip);

    const std::vector<Record>& Records() const { return records_; }
    void ClearRecords() { records_.clear(); }
    // The names of the clips started with Play, in order.
    std::vector<std::string> PlayedClips() const;
    std::vector<std::string> OneShots() const;
    // Seconds into its clip that the voice has played (0 when it plays nothing).
    double Position(VoiceId voice) const;
    float Volume(VoiceId voice) const;
    int OpenVoiceCount() const { return static_cast<int>(voices_.size()); }

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        bool loop = false;
        bool playing = false;
        bool damaged = false;
        float volume = 1;
        double position = 0;
    };

    std::vector<std::string> NamesOf(Action action) const;

    std::map<VoiceId, Voice> voices_;
    VoiceId nextVoice_ = 0;
    std::vector<Record> records_;
};

}  // namespace engine
