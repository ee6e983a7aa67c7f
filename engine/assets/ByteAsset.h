#pragma once
// ByteAsset: a file of the asset folder taken as raw bytes (the configuration tables, the category
// list). Decoding only hands the bytes over.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetDecoder.h"

namespace engine {

class ByteAsset {
public:
    explicit ByteAsset(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

template <>
struct AssetDecoder<ByteAsset> {
    // The tables of some thousand levels take a few hundred KiB.
    static constexpr std::uintmax_t MaxFileBytes = std::uintmax_t(16) << 20;
    static std::shared_ptr<const ByteAsset> Decode(std::vector<std::uint8_t> bytes, std::string&) {
        return std::make_shared<const ByteAsset>(std::move(bytes));
    }
};

}  // namespace engine
