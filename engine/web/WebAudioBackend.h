#pragma once
// WebAudioBackend: plays through the browser (the web build), which mixes off the page's main
// thread: a clip goes to the page once and is kept there while the clip lives, a decoded one as a
// Web Audio buffer, a streamed one (music) as its encoded file, which a media element decodes a
// piece at a time as it plays. A voice plays one clip at a time, replaced on each Play; a one-shot
// plays on a player of its own. A loop turned off ends the clip at the end of its current pass, as
// the browser's loop flags do. The page's side is Module.tandleAudio (web/pre.js); what the browser
// does not start before a tap or key starts with the first one.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class WebAudioBackend final : public AudioBackend {
public:
    // Answers nullptr with `error` set when the browser has no Web Audio.
    static std::unique_ptr<WebAudioBackend> Open(std::string& error);
    ~WebAudioBackend() override;  // stops every voice

    VoiceId OpenVoice() override;
    void CloseVoice(VoiceId voice) override;
    void Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, bool loop, float volume) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    bool StoppedAtDamage(VoiceId voice) const override;  // the page's media element could not decode it
    void SetVolume(VoiceId voice, float volume) override;
    void SetLoop(VoiceId voice, bool loop) override;
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volume) override;

private:
    WebAudioBackend() = default;
    int BufferOf(const std::shared_ptr<const AudioClip>& clip);  // the page's sound id, 0 if none
    static bool SendSamples(int buffer, const AudioClip& clip);
    static bool SendStream(int buffer, const AudioClip& clip);
    bool IsOpen(VoiceId voice) const;

    struct Sent {
        std::weak_ptr<const AudioClip> clip;
        int buffer = 0;
    };
    std::vector<bool> voices_;  // voice i is open
    std::map<const AudioClip*, Sent> buffers_;
    int lastBuffer_ = 0;
};

}  // namespace engine
