#pragma once
// Audio clips as an asset type: the file at the address is OGG Vorbis, read (and a short clip decoded) on a worker thread.
#include "engine/assets/AssetDecoder.h"
#include "engine/audio/AudioClip.h"

namespace engine {

template <>
struct AssetDecoder<AudioClip> {
    static constexpr std::uintmax_t MaxFileBytes = AudioClip::MaxFileBytes;
    static std::shared_ptr<const AudioClip> Decode(std::vector<std::uint8_t> bytes, std::string& error) {
        return AudioClip::LoadOggVorbis(std::move(bytes), error);
    }
};

}  // namespace engine
