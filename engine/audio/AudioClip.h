#pragma once
// AudioClip: a sound, with the name written into its file (the Vorbis TITLE comment, the clip's key
// for cooked clips; empty when there is none). A short clip is decoded: 16-bit samples interleaved
// per channel. A long one (music) stays encoded and is decoded a piece at a time while it plays
// (OggVorbisStream), so a track costs its file's size, not ten times that.
// Clips are assets of the asset store: `store.LoadAssetAsync<AudioClip>("BGM_Main")` reads the OGG
// Vorbis file at that key on a worker thread (AudioClipAsset.h) and decodes it there when it is short.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    static constexpr std::uintmax_t MaxFileBytes = std::uintmax_t(16) << 20;  // encoded; a 90 s loop is ~1.5 MB
    static constexpr double MaxSeconds = 600;                                 // longer streams are refused before they fill memory
    static constexpr double StreamedAfterSeconds = 10;                        // longer clips play as streams

    // A decoded clip.
    AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);
    // A streamed clip: its encoded file and the frames it holds.
    AudioClip(std::string name, int sampleRate, int channels, std::size_t frames, std::vector<std::uint8_t> encoded);

    // The decoded clip, or nullptr with `error` set (not an OGG Vorbis stream, damaged, empty, longer
    // than MaxSeconds).
    // Safe to call from several threads at once.
    static std::shared_ptr<const AudioClip> DecodeOggVorbis(const std::vector<std::uint8_t>& bytes,
                                                            std::string& error);
    // The clip of an OGG Vorbis file: decoded when it lasts up to StreamedAfterSeconds, otherwise kept
    // encoded (its first samples decoded once to check it). nullptr with `error` set as above; data
    // damaged further into a streamed clip ends it there when it plays.
    static std::shared_ptr<const AudioClip> LoadOggVorbis(std::vector<std::uint8_t> bytes, std::string& error);

    const std::string& Name() const { return name_; }
    int SampleRate() const { return sampleRate_; }
    int Channels() const { return channels_; }
    bool IsStreamed() const { return !encoded_.empty(); }
    const std::vector<std::int16_t>& Samples() const { return samples_; }  // empty when streamed
    const std::vector<std::uint8_t>& Encoded() const { return encoded_; }  // empty when decoded
    std::size_t FrameCount() const { return frames_; }
    double Seconds() const { return static_cast<double>(FrameCount()) / sampleRate_; }

private:
    std::string name_;
    int sampleRate_;
    int channels_;
    std::size_t frames_;
    std::vector<std::int16_t> samples_;
    std::vector<std::uint8_t> encoded_;
};

}  // namespace engine
