#pragma once
// AudioClip: a decoded sound, 16-bit samples interleaved per channel, with the name written into
// its file (the Vorbis TITLE comment, the clip's key for cooked clips; empty when there is none).
// Clips are assets of the asset store: `store.LoadAssetAsync<AudioClip>("BGM_Main")` reads and
// decodes the OGG Vorbis file at that key on a worker thread (AudioClipAsset.h).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    static constexpr std::uintmax_t MaxFileBytes = std::uintmax_t(16) << 20;  // encoded; a 90 s loop is ~1.5 MB
    static constexpr double MaxSeconds = 600;                                 // longer streams are refused before they fill memory

    AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);

    // The decoded clip, or nullptr with `error` set (not an OGG Vorbis stream, damaged, empty, longer
    // than MaxSeconds).
    // Safe to call from several threads at once.
    static std::shared_ptr<const AudioClip> DecodeOggVorbis(const std::vector<std::uint8_t>& bytes,
                                                            std::string& error);

    const std::string& Name() const { return name_; }
    int SampleRate() const { return sampleRate_; }
    int Channels() const { return channels_; }
    const std::vector<std::int16_t>& Samples() const { return samples_; }
    std::size_t FrameCount() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    double Seconds() const { return static_cast<double>(FrameCount()) / sampleRate_; }

private:
    std::string name_;
    int sampleRate_;
    int channels_;
    std::vector<std::int16_t> samples_;
};

}  // namespace engine
