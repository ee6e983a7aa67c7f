#pragma once
// Audio clips as an asset type: the file at the address is OGG Vorbis, decoded on a worker thread.
#include "engine/assets/AssetDecoder.h"
#include "engine/audio/AudioClip.h"

namespace engine {

template <>
struct AssetDecoder<AudioClip> {
    static constexpr std::uintmax_t MaxFileBytes = AudioClip::MaxFileBytes;
    static std::shared_ptr<const AudioClip> Decode(std::vector<std::uint8_t> bytes, std::string& error) {
        return AudioClip::DecodeOggVorbis(bytes, error);
    }
};

}  // namespace engine
