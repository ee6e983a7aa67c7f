// Fuzzes the audio clip loader: any bytes at a clip's address either load as a clip of at least one
// channel at a positive rate (decoded in whole frames, or kept encoded and then read to its end as the
// mixer streams it), or are refused with a reason; never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/OggVorbisStream.h"

// libvorbisfile 1.3.7 keeps a list of stream serial numbers when it refuses a file during opening
// and never frees it (8 bytes per refused file); that leak is its own, not the decoder's.
extern "C" const char* __lsan_default_suppressions() { return "leak:libvorbisfile.so\n"; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto clip = engine::AudioClip::LoadOggVorbis(std::vector<std::uint8_t>(data, data + size), error);
    if (!clip) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (clip->Channels() < 1 || clip->SampleRate() < 1 || clip->FrameCount() == 0) std::abort();
    if (!clip->IsStreamed()) {
        if (clip->Samples().size() % static_cast<std::size_t>(clip->Channels()) != 0) std::abort();
        return 0;
    }
    const auto stream = engine::OggVorbisStream::Open(clip->Encoded(), error);
    if (!stream) std::abort();  // it opened when the clip loaded
    std::vector<std::int16_t> buffer(4096);
    for (long read = 1; read > 0;) {
        read = stream->Read(buffer, error);
        if (read > 0 && read % stream->Channels() != 0) std::abort();
        if (read < 0 && error.empty()) std::abort();
    }
    return 0;
}
