/*
 * Lets vorbisfile read a block of memory as if it were a file, through callbacks on Impl. Open
 * starts the decoder and fixes the sample rate and channel count; Read holds each later piece to
 * them and counts the frames given out, a count that Rewind starts again.
 */
#include "engine/audio/OggVorbisStream.h"

#include <algorithm>
#include <cstring>

#include <vorbis/vorbisfile.h>

namespace engine {

// The encoded bytes as a file vorbisfile reads from, and the open stream over them.
struct OggVorbisStream::Impl {
    std::span<const std::uint8_t> bytes;
    std::size_t position = 0;
    OggVorbis_File file{};
    int rate = 0;
    int channels = 0;
    std::size_t framesRead = 0;

    ~Impl() { ov_clear(&file); }

    static std::size_t ReadBytes(void* out, std::size_t size, std::size_t count, void* self) {
        auto& impl = *static_cast<Impl*>(self);
        // Takes no more than is left: with 100 bytes remaining, a request for 4096 gets 100, and
        // the next gets 0, the end of the file. Seek keeps position within the bytes, so the
        // subtraction cannot wrap.
        const std::size_t taken = std::min(size * count, impl.bytes.size() - impl.position);
        if (taken > 0) std::memcpy(out, impl.bytes.data() + impl.position, taken);  // empty bytes have no data pointer
        impl.position += taken;
        return size == 0 ? 0 : taken / size;
    }

    static int Seek(void* self, ogg_int64_t offset, int whence) {
        auto& impl = *static_cast<Impl*>(self);
        const auto size = static_cast<ogg_int64_t>(impl.bytes.size());
        ogg_int64_t target = offset;
        if (whence == SEEK_CUR) target += static_cast<ogg_int64_t>(impl.position);
        if (whence == SEEK_END) target += size;
        // The end itself is a valid target, since vorbisfile seeks there to learn the file's
        // length. A refused seek leaves the position alone.
        if (target < 0 || target > size) return -1;
        impl.position = static_cast<std::size_t>(target);
        return 0;
    }

    static long Tell(void* self) { return static_cast<long>(static_cast<Impl*>(self)->position); }
};

OggVorbisStream::OggVorbisStream(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
OggVorbisStream::~OggVorbisStream() = default;

std::unique_ptr<OggVorbisStream> OggVorbisStream::Open(std::span<const std::uint8_t> bytes, std::string& error) {
    // vorbisfile keeps this address for its callbacks, so the Impl lives on the heap; moving the
    // unique_ptr later does not move it.
    auto impl = std::make_unique<Impl>();
    impl->bytes = bytes;
    // There is no close callback, as the bytes belong to the caller.
    const ov_callbacks callbacks{&Impl::ReadBytes, &Impl::Seek, nullptr, &Impl::Tell};
    if (ov_open_callbacks(impl.get(), &impl->file, nullptr, 0, callbacks) != 0) {
        error = "not an OGG Vorbis stream";
        impl->file = {};  // nothing to clear: a failed open frees what it made
        return nullptr;
    }
    const vorbis_info* info = ov_info(&impl->file, -1);
    if (!info || info->channels < 1 || info->rate < 1) {
        error = "no audio stream in the file";
        return nullptr;
    }
    impl->rate = static_cast<int>(info->rate);
    impl->channels = info->channels;
    return std::unique_ptr<OggVorbisStream>(new OggVorbisStream(std::move(impl)));
}

int OggVorbisStream::SampleRate() const { return impl_->rate; }
int OggVorbisStream::Channels() const { return impl_->channels; }

std::size_t OggVorbisStream::TotalFrames() const {
    // -1 asks for all links of a chained file together; an error comes back negative and becomes
    // 0.
    const ogg_int64_t frames = ov_pcm_total(&impl_->file, -1);
    return frames > 0 ? static_cast<std::size_t>(frames) : 0;
}

std::size_t OggVorbisStream::FramesRead() const { return impl_->framesRead; }

std::string OggVorbisStream::Title() const {
    vorbis_comment* comments = ov_comment(&impl_->file, -1);
    if (!comments) return {};
    const char* title = vorbis_comment_query(comments, "TITLE", 0);
    return title ? title : "";
}

long OggVorbisStream::Read(std::span<std::int16_t> out, std::string& error) {
    int section = 0;
    // The cap of 1 MiB keeps a large span's size within the int that ov_read takes.
    const auto capacity = static_cast<int>(std::min<std::size_t>(out.size_bytes(), 1 << 20));
    const long read = ov_read(&impl_->file, reinterpret_cast<char*>(out.data()), capacity, 0, 2, 1, &section);
    if (read < 0) {
        error = "damaged audio data after " + std::to_string(impl_->framesRead) + " frames";
        return -1;
    }
    // Links of a chained file may differ in format. Callers set up for the format found at the
    // start, so a piece in another one is refused before it is counted.
    const vorbis_info* link = ov_info(&impl_->file, section);
    if (read > 0 && (!link || link->channels != impl_->channels || link->rate != impl_->rate)) {
        error = "the stream changes its channel count or sample rate midway";
        return -1;
    }
    // For stereo, 1024 bytes are 512 samples, which add 256 frames.
    const long samples = read / 2;
    impl_->framesRead += static_cast<std::size_t>(samples / impl_->channels);
    return samples;
}

bool OggVorbisStream::Rewind() {
    if (ov_pcm_seek(&impl_->file, 0) != 0) return false;
    impl_->framesRead = 0;
    return true;
}

}  // namespace engine
