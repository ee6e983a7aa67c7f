#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cstring>

#include <fmt/format.h>

#include <vorbis/vorbisfile.h>

namespace engine {

namespace {

// The encoded bytes as a file vorbisfile reads from.
struct MemoryReader {
    const std::vector<std::uint8_t>& bytes;
    std::size_t position = 0;

    static std::size_t Read(void* out, std::size_t size, std::size_t count, void* self) {
        auto& reader = *static_cast<MemoryReader*>(self);
        const std::size_t wanted = size * count;
        const std::size_t left = reader.bytes.size() - reader.position;
        const std::size_t taken = std::min(wanted, left);
        if (taken > 0) std::memcpy(out, reader.bytes.data() + reader.position, taken);   // empty bytes have no data pointer
        reader.position += taken;
        return size == 0 ? 0 : taken / size;
    }

    static int Seek(void* self, ogg_int64_t offset, int whence) {
        auto& reader = *static_cast<MemoryReader*>(self);
        const auto size = static_cast<ogg_int64_t>(reader.bytes.size());
        ogg_int64_t target = offset;
        if (whence == SEEK_CUR) target += static_cast<ogg_int64_t>(reader.position);
        if (whence == SEEK_END) target += size;
        if (target < 0 || target > size) return -1;
        reader.position = static_cast<std::size_t>(target);
        return 0;
    }

    static long Tell(void* self) { return static_cast<long>(static_cast<MemoryReader*>(self)->position); }
};

// Closes the vorbisfile stream however decoding ends.
struct OpenStream {
    OggVorbis_File file{};
    bool open = false;
    ~OpenStream() {
        if (open) ov_clear(&file);
    }
};

std::string TitleOf(OggVorbis_File& file) {
    vorbis_comment* comments = ov_comment(&file, -1);
    if (!comments) return {};
    const char* title = vorbis_comment_query(comments, "TITLE", 0);
    return title ? title : "";
}

}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), samples_(std::move(samples)) {}

std::shared_ptr<const AudioClip> AudioClip::DecodeOggVorbis(const std::vector<std::uint8_t>& bytes,
                                                            std::string& error) {
    MemoryReader reader{bytes};
    const ov_callbacks callbacks{&MemoryReader::Read, &MemoryReader::Seek, nullptr, &MemoryReader::Tell};
    OpenStream stream;
    if (ov_open_callbacks(&reader, &stream.file, nullptr, 0, callbacks) != 0) {
        error = "not an OGG Vorbis stream";
        return nullptr;
    }
    stream.open = true;
    const vorbis_info* info = ov_info(&stream.file, -1);
    if (!info || info->channels < 1 || info->rate < 1) {
        error = "no audio stream in the file";
        return nullptr;
    }
    std::vector<std::int16_t> samples;
    // The stream's length, where it tells it, sizes the samples once: growing by doubling would hold up
    // to twice the clip while it decodes.
    if (const ogg_int64_t frames = ov_pcm_total(&stream.file, -1);
        frames > 0 && static_cast<double>(frames) <= AudioClip::MaxSeconds * static_cast<double>(info->rate))
        samples.reserve(static_cast<std::size_t>(frames) * static_cast<std::size_t>(info->channels));
    char buffer[16384];
    int section = 0;
    for (;;) {
        const long read = ov_read(&stream.file, buffer, sizeof buffer, 0, 2, 1, &section);
        if (read == 0) break;
        if (read < 0) {
            error = "damaged audio data after " + std::to_string(samples.size() / static_cast<std::size_t>(info->channels)) +
                    " frames";
            return nullptr;
        }
        const vorbis_info* link = ov_info(&stream.file, section);
        if (!link || link->channels != info->channels || link->rate != info->rate) {
            error = "the stream changes its channel count or sample rate midway";
            return nullptr;
        }
        const std::size_t first = samples.size();
        if (static_cast<double>(first) / info->channels / static_cast<double>(info->rate) > AudioClip::MaxSeconds) {
            error = fmt::format("longer than {} s", AudioClip::MaxSeconds);
            return nullptr;
        }
        samples.resize(first + static_cast<std::size_t>(read) / 2);
        std::memcpy(samples.data() + first, buffer, static_cast<std::size_t>(read));
    }
    if (samples.empty()) {
        error = "no samples in the stream";
        return nullptr;
    }
    return std::make_shared<const AudioClip>(TitleOf(stream.file), static_cast<int>(info->rate), info->channels,
                                             std::move(samples));
}

}  // namespace engine
