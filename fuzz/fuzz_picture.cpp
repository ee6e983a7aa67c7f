// Fuzzes the picture decoder: any bytes at a picture's address either decode to a picture of the
// size its header declares, within the caps, or are refused with a reason; never a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/assets/PictureDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto picture = engine::PictureDecoder::Decode(std::vector<std::uint8_t>(data, data + size), error);
    if (!picture) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (picture->Width() < 1 || picture->Height() < 1 || picture->Width() > engine::PictureDecoder::MaxWidth ||
        picture->Height() > engine::PictureDecoder::MaxHeight)
        std::abort();
    return 0;
}
