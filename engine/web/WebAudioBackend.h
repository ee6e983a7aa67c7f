#pragma once
// WebAudioBackend: plays through the browser's Web Audio (the web build), which mixes off the page's
// main thread: a clip's samples go to the page once, as an audio buffer kept while the clip lives;
// a voice is a buffer source with a gain of its own, replaced on each Play, and a one-shot a source
// of its own. A loop turned off ends the clip at the end of its current pass, as the browser's
// loop flag does. The page's side is Module.tandleAudio (web/pre.js); the audio context starts with
// the first tap or key where the browser asks for one.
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
    void SetVolume(VoiceId voice, float volume) override;
    void SetLoop(VoiceId voice, bool loop) override;
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volume) override;

private:
    WebAudioBackend() = default;
    int BufferOf(const std::shared_ptr<const AudioClip>& clip);  // the page's buffer id, 0 if none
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
