/*
 * Builds clips from Ogg Vorbis data in two forms: short ones decoded to 16-bit samples, long ones
 * kept encoded beside their frame count. LoadOggVorbis picks the form from the length the stream
 * reports and passes short clips on to DecodeOggVorbis. Both return null on failure.
 */
#include "engine/audio/AudioClip.h"

#include <array>

#include <fmt/format.h>

#include "engine/audio/OggVorbisStream.h"

namespace engine {

namespace {

// A frame is one sample for each channel, so 96000 frames at 48000 Hz last 2 s, in mono and stereo
// alike.
bool TooLong(std::size_t frames, int rate) {
    return static_cast<double>(frames) / static_cast<double>(rate) > AudioClip::MaxSeconds;
}

std::string TooLongError() { return fmt::format("longer than {} s", AudioClip::MaxSeconds); }

}  // namespace

// channels must not be zero. frames_ has to be declared ahead of samples_ in the class: members
// initialise in declaration order, and the move empties the argument.
AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels),
      frames_(samples.size() / static_cast<std::size_t>(channels)),
      samples_(std::move(samples)) {}

// The caller supplies the frame count here, since the size of the encoded bytes does not give it.
AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::size_t frames, std::vector<std::uint8_t> encoded)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), frames_(frames), encoded_(std::move(encoded)) {}

std::shared_ptr<const AudioClip> AudioClip::DecodeOggVorbis(const std::vector<std::uint8_t>& bytes,
                                                            std::string& error) {
    const auto stream = OggVorbisStream::Open(bytes, error);
    if (!stream) return nullptr;
    const std::size_t channels = static_cast<std::size_t>(stream->Channels());
    std::vector<std::int16_t> samples;
    // The stream's length, where it tells it, sizes the samples once: growing by doubling would hold up
    // to twice the clip while it decodes.
    if (const std::size_t frames = stream->TotalFrames(); frames > 0 && !TooLong(frames, stream->SampleRate()))
        samples.reserve(frames * channels);
    std::array<std::int16_t, 8192> buffer;
    for (;;) {
        const long read = stream->Read(buffer, error);
        if (read == 0) break;
        if (read < 0) return nullptr;
        // Checked while decoding too, as the stream may not tell its length. samples counts each
        // channel separately: 96000 stereo samples are 48000 frames.
        if (TooLong(samples.size() / channels, stream->SampleRate())) {
            error = TooLongError();
            return nullptr;
        }
        samples.insert(samples.end(), buffer.begin(), buffer.begin() + read);
    }
    if (samples.empty()) {
        error = "no samples in the stream";
        return nullptr;
    }
    return std::make_shared<const AudioClip>(stream->Title(), stream->SampleRate(), stream->Channels(), std::move(samples));
}

std::shared_ptr<const AudioClip> AudioClip::LoadOggVorbis(std::vector<std::uint8_t> bytes, std::string& error) {
    auto stream = OggVorbisStream::Open(bytes, error);
    if (!stream) return nullptr;
    const std::size_t frames = stream->TotalFrames();
    // A stream that reports 0 frames is decoded in full as well, and its length is then checked as
    // the samples grow.
    if (static_cast<double>(frames) <= StreamedAfterSeconds * stream->SampleRate()) return DecodeOggVorbis(bytes, error);
    if (TooLong(frames, stream->SampleRate())) {
        error = TooLongError();
        return nullptr;
    }
    // This block is discarded: it shows that the opening decodes, while damage further in goes
    // unnoticed at this point.
    std::array<std::int16_t, 4096> first;
    const long read = stream->Read(first, error);
    if (read < 0) return nullptr;
    if (read == 0) {
        error = "no samples in the stream";
        return nullptr;
    }
    const int rate = stream->SampleRate();
    const int channels = stream->Channels();
    std::string title = stream->Title();
    stream.reset();  // it reads `bytes`, which move into the clip
    return std::make_shared<const AudioClip>(std::move(title), rate, channels, frames, std::move(bytes));
}

}  // namespace engine
