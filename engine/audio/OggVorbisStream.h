#pragma once
// OggVorbisStream: reads an OGG Vorbis file held in memory a piece at a time, as 16-bit samples
// interleaved per channel, and starts over on request. It reads the bytes in place, so they must
// outlive the stream. A stream is used by one thread at a time.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace engine {

class OggVorbisStream {
public:
    // The opened stream, or nullptr with `error` set (not an OGG Vorbis stream, no audio in it).
    static std::unique_ptr<OggVorbisStream> Open(std::span<const std::uint8_t> bytes, std::string& error);
    ~OggVorbisStream();
    OggVorbisStream(const OggVorbisStream&) = delete;
    OggVorbisStream& operator=(const OggVorbisStream&) = delete;

    int SampleRate() const;
    int Channels() const;
    // Frames in the whole stream as its pages tell, 0 when they do not.
    std::size_t TotalFrames() const;
    std::size_t FramesRead() const;  // since the start or the last Rewind
    std::string Title() const;       // the TITLE comment, empty when there is none

    // Reads the next samples (whole frames) into `out`: how many, 0 at the end of the stream, or -1
    // with `error` set (damaged data, a format that changes midway).
    long Read(std::span<std::int16_t> out, std::string& error);
    // Back to the first sample; false when the stream cannot seek.
    bool Rewind();

private:
    struct Impl;
    explicit OggVorbisStream(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
