#pragma once
// ByteBuf: the table runtime's byte buffer. It owns its bytes and reads them from the front with the
// table encodings; the cooker and tests append values with the matching Write operations.
//
// Encodings: compact unsigned 32-bit values take 1 to 5 bytes (the first byte selects the length,
// the rest follow big-endian); integer fields and sizes are compact values taken as signed 32-bit;
// a string is a size and that many UTF-8 bytes (a size of 0 or less is the empty string); a float is
// 4 bytes IEEE-754, little-endian. Every read checks that its whole value is there first, and
// otherwise throws SerializationException without consuming anything.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game::cfg {

class ByteBuf {
public:
    ByteBuf() = default;
    explicit ByteBuf(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
    ByteBuf(const std::uint8_t* data, std::size_t size) : bytes_(data, data + size) {}

    std::uint32_t ReadCompactUint();
    std::int32_t ReadInt();
    std::int32_t ReadSize();
    std::string ReadString();
    float ReadFloat();

    void WriteCompactUint(std::uint32_t value);
    void WriteInt(std::int32_t value) { WriteCompactUint(static_cast<std::uint32_t>(value)); }
    void WriteSize(std::int32_t size) { WriteInt(size); }
    void WriteString(std::string_view text);
    void WriteFloat(float value);

    std::size_t ReaderIndex() const { return readerIndex_; }
    std::size_t Remaining() const { return bytes_.size() - readerIndex_; }
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

private:
    void EnsureRead(std::size_t count) const;
    std::uint8_t At(std::size_t offset) const { return bytes_[readerIndex_ + offset]; }

    std::vector<std::uint8_t> bytes_;
    std::size_t readerIndex_ = 0;
};

}  // namespace game::cfg
