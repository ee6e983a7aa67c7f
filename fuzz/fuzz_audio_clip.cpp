// Fuzzes the audio clip decoder: any bytes at a clip's address either decode to a clip with whole
// frames of at least one channel at a positive rate, or are refused with a reason; never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/audio/AudioClip.h"

// libvorbisfile 1.3.7 keeps a list of stream serial numbers when it refuses a file during opening
// and never frees it (8 bytes per refused file); that leak is its own, not the decoder's.
extern "C" const char* __lsan_default_suppressions() { return "leak:libvorbisfile.so\n"; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto clip = engine::AudioClip::DecodeOggVorbis(std::vector<std::uint8_t>(data, data + size), error);
    if (!clip) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (clip->Channels() < 1 || clip->SampleRate() < 1 || clip->Samples().empty()) std::abort();
    if (clip->Samples().size() % static_cast<std::size_t>(clip->Channels()) != 0) std::abort();
    return 0;
}
