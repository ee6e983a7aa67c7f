#pragma once
// MixerStream: a streamed clip playing through the SDL mixer's device. The audio thread decodes it a
// piece at a time, converts it to the device's format and mixes it over what the mixer's channels
// played, so only a device buffer's worth of samples is ever decoded. A looping stream starts over
// without a gap; with its loop turned off it ends at the end of its current pass. A muted stream
// (volume 0) goes on running. Damaged data ends the stream where it starts, and the stream tells so
// (StoppedAtDamage); a pass that ends cleanly before the frames its file claims plays what is there,
// with one warning.
//
// Made on the main thread; from then on MixInto runs on the audio thread, and the loop, volume,
// finished and damaged flags may be read and set from either.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include <SDL_audio.h>

namespace engine {

class AudioClip;
class OggVorbisStream;

class MixerStream {
public:
    struct DeviceFormat {
        int rate;
        SDL_AudioFormat format;
        int channels;
    };

    // The stream of a streamed clip, or nullptr with the reason logged.
    static std::unique_ptr<MixerStream> Open(std::shared_ptr<const AudioClip> clip, DeviceFormat device, bool loop,
                                             int mixerVolume);
    ~MixerStream();
    MixerStream(const MixerStream&) = delete;
    MixerStream& operator=(const MixerStream&) = delete;

    void SetLoop(bool loop) { loop_ = loop; }
    void SetVolume(int mixerVolume) { volume_ = mixerVolume; }
    bool Finished() const { return finished_; }
    bool StoppedAtDamage() const { return finished_ && damaged_; }

    // Mixes the next `length` bytes of the stream into the device's buffer (audio thread).
    void MixInto(Uint8* out, int length);

private:
    MixerStream(std::shared_ptr<const AudioClip> clip, std::unique_ptr<OggVorbisStream> decoder,
                SDL_AudioStream* converter, SDL_AudioFormat format, bool loop, int mixerVolume);
    int Converted(int length);  // fills converted_ with up to `length` bytes; fewer only at the end
    bool Refill();              // hands the converter the next decoded piece; false at the end
    long Decode();              // the next decoded piece into decoded_, as OggVorbisStream::Read
    void PassEnded();           // warns once when the pass was shorter than the clip

    std::shared_ptr<const AudioClip> clip_;  // holds the encoded bytes the decoder reads
    std::unique_ptr<OggVorbisStream> decoder_;
    SDL_AudioStream* converter_;
    const SDL_AudioFormat format_;
    std::atomic<bool> loop_;
    std::atomic<int> volume_;
    std::atomic<bool> finished_ = false;
    std::atomic<bool> damaged_ = false;
    bool warnedShort_ = false;
    bool flushed_ = false;  // the converter was told the input ended
    std::array<std::int16_t, 4096> decoded_{};
    std::vector<Uint8> converted_;
};

}  // namespace engine
