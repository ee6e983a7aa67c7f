/*
 * Pulls a streamed clip through a decoder and a converter on demand. MixInto asks Converted for a
 * buffer's bytes; that drains the converter and calls Refill when it runs short, which feeds in
 * what Decode reads. Once the input ends the converter is flushed, and the first buffer that
 * cannot be filled marks the stream finished.
 */
#include "engine/audio/MixerStream.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/OggVorbisStream.h"
#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<MixerStream> MixerStream::Open(std::shared_ptr<const AudioClip> clip, DeviceFormat device, bool loop,
                                               int mixerVolume) {
    std::string error;
    auto decoder = OggVorbisStream::Open(clip->Encoded(), error);
    if (!decoder) {
        Log::Error("[Audio] Cannot play clip '{}': {}", clip->Name(), error);
        return nullptr;
    }
    SDL_AudioStream* converter = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(clip->Channels()), clip->SampleRate(),
                                                    device.format, static_cast<Uint8>(device.channels), device.rate);
    if (!converter) {
        Log::Error("[Audio] Cannot convert clip '{}' for the audio device: {}", clip->Name(), SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<MixerStream>(
        new MixerStream(std::move(clip), std::move(decoder), converter, device.format, loop, mixerVolume));
}

MixerStream::MixerStream(std::shared_ptr<const AudioClip> clip, std::unique_ptr<OggVorbisStream> decoder,
                         SDL_AudioStream* converter, SDL_AudioFormat format, bool loop, int mixerVolume)
    : clip_(std::move(clip)),
      decoder_(std::move(decoder)),
      converter_(converter),
      format_(format),
      loop_(loop),
      volume_(mixerVolume) {}

MixerStream::~MixerStream() { SDL_FreeAudioStream(converter_); }

void MixerStream::MixInto(Uint8* out, int length) {
    if (finished_) return;
    const int filled = Converted(length);
    if (filled < length) finished_ = true;
    // Read once, so the test and the mix agree even if the main thread changes it in between. At
    // volume 0 the bytes have already been taken, so the stream still moves on.
    const int volume = volume_;
    if (filled > 0 && volume > 0) SDL_MixAudioFormat(out, converted_.data(), format_, static_cast<Uint32>(filled), volume);
}

int MixerStream::Converted(int length) {
    if (converted_.size() < static_cast<std::size_t>(length)) converted_.resize(static_cast<std::size_t>(length));
    int filled = 0;
    while (filled < length) {
        const int got = SDL_AudioStreamGet(converter_, converted_.data() + filled, length - filled);
        if (got < 0) return filled;
        filled += got;
        if (filled == length) break;
        // After the flush an empty get means the converter has nothing left; before it, only that
        // more input is needed.
        if (got == 0 && flushed_) return filled;
        if (!flushed_ && !Refill()) {
            SDL_AudioStreamFlush(converter_);  // the converter gives out what it still holds
            flushed_ = true;
        }
    }
    return filled;
}

bool MixerStream::Refill() {
    long read = Decode();
    // Has to come before Rewind, which sets the frame count it compares back to 0.
    if (read == 0) PassEnded();
    if (read == 0 && loop_) {
        // A pass ended: the next starts at once, through the same converter, so the seam has no gap.
        if (!decoder_->Rewind()) return false;
        read = Decode();
    }
    // A second empty read straight after a rewind ends the stream, so a clip without samples
    // cannot loop here for ever.
    if (read <= 0) return false;
    // Read counts samples across the channels, 2 bytes each: 1024 samples are 2048 bytes, or 512
    // stereo frames.
    return SDL_AudioStreamPut(converter_, decoded_.data(), static_cast<int>(read * 2)) == 0;
}

long MixerStream::Decode() {
    std::string error;
    const long read = decoder_->Read(decoded_, error);
    if (read < 0) {
        damaged_ = true;
        Log::Error("[Audio] Clip '{}' stops: {}", clip_->Name(), error);
    }
    return read;
}

void MixerStream::PassEnded() {
    if (warnedShort_ || decoder_->FramesRead() >= clip_->FrameCount()) return;
    warnedShort_ = true;
    Log::Warning("[Audio] Clip '{}' ends after {} of the {} frames its file gives", clip_->Name(),
                 decoder_->FramesRead(), clip_->FrameCount());
}

}  // namespace engine
