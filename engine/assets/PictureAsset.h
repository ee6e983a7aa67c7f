#pragma once
// Pictures as an asset type: `store.LoadAssetAsync<Picture>("img_level_00007_ref")` reads the PNG file
// at that address and decodes it on a worker thread; `handle.Result<Picture>()` is the picture.
#include "engine/assets/AssetDecoder.h"
#include "engine/assets/Picture.h"
#include "engine/assets/PictureDecoder.h"

namespace engine {

template <>
struct AssetDecoder<Picture> {
    static constexpr std::uintmax_t MaxFileBytes = PictureDecoder::MaxFileBytes;
    static std::shared_ptr<const Picture> Decode(std::vector<std::uint8_t> bytes, std::string& error) {
        return PictureDecoder::Decode(bytes, error);
    }
};

}  // namespace engine
