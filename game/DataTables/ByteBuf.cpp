/*
 * Decodes and encodes table values over one byte vector: reads move readerIndex_ forward, writes
 * append at the end and leave it alone. The bytes carry no type marks, so values must be read in
 * the order they were written. Strings rest on the compact integer form, so a change to its length
 * classes must be made in both ReadCompactUint and WriteCompactUint.
 */
#include "game/DataTables/ByteBuf.h"

#include <bit>

#include <fmt/format.h>

#include "game/DataTables/SerializationException.h"

namespace game::cfg {

void ByteBuf::EnsureRead(std::size_t count) const {
    // Compares with what remains instead of adding count to the index, so a huge count cannot
    // overflow the check.
    if (count > Remaining())
        throw SerializationException(fmt::format("a read of {} bytes at offset {} runs past the end of the data ({} bytes)",
                                                 count, readerIndex_, bytes_.size()));
}

// The leading bits of the first byte give the length and its other bits the top of the value: 0x81
// 0x2C is two bytes, (1 << 8) | 0x2C = 300.
std::uint32_t ByteBuf::ReadCompactUint() {
    EnsureRead(1);
    const std::uint32_t h = At(0);
    std::uint32_t value;
    std::size_t length;
    if (h < 0x80) {
        length = 1;
        value = h;
    } else if (h < 0xC0) {
        EnsureRead(length = 2);
        value = ((h & 0x3F) << 8) | At(1);
    } else if (h < 0xE0) {
        EnsureRead(length = 3);
        value = ((h & 0x1F) << 16) | (std::uint32_t{At(1)} << 8) | At(2);
    } else if (h < 0xF0) {
        EnsureRead(length = 4);
        value = ((h & 0x0F) << 24) | (std::uint32_t{At(1)} << 16) | (std::uint32_t{At(2)} << 8) | At(3);
    } else {
        // Four full bytes follow, so the low four bits of the first byte are ignored.
        EnsureRead(length = 5);
        value = (std::uint32_t{At(1)} << 24) | (std::uint32_t{At(2)} << 16) | (std::uint32_t{At(3)} << 8) | At(4);
    }
    readerIndex_ += length;
    return value;
}

std::int32_t ByteBuf::ReadInt() { return static_cast<std::int32_t>(ReadCompactUint()); }

std::int32_t ByteBuf::ReadSize() { return ReadInt(); }

std::string ByteBuf::ReadString() {
    const std::size_t start = readerIndex_;
    const std::int32_t size = ReadSize();
    if (size <= 0) return {};
    try {
        EnsureRead(static_cast<std::size_t>(size));
    } catch (const SerializationException&) {
        // ReadSize has already moved past the length, so step back to before it.
        readerIndex_ = start;  // nothing consumed by a failed read
        throw;
    }
    std::string text(reinterpret_cast<const char*>(bytes_.data() + readerIndex_), static_cast<std::size_t>(size));
    readerIndex_ += static_cast<std::size_t>(size);
    return text;
}

float ByteBuf::ReadFloat() {
    EnsureRead(4);
    const std::uint32_t bits = std::uint32_t{At(0)} | (std::uint32_t{At(1)} << 8) | (std::uint32_t{At(2)} << 16) |
                               (std::uint32_t{At(3)} << 24);
    readerIndex_ += 4;
    return std::bit_cast<float>(bits);
}

void ByteBuf::WriteCompactUint(std::uint32_t value) {
    // The cast keeps only the low byte, so callers shift without masking.
    auto put = [this](std::uint32_t byte) { bytes_.push_back(static_cast<std::uint8_t>(byte)); };
    if (value < 0x80) {
        put(value);
    } else if (value < 0x4000) {
        put(0x80 | (value >> 8));
        put(value);
    } else if (value < 0x200000) {
        put(0xC0 | (value >> 16));
        put(value >> 8);
        put(value);
    } else if (value < 0x10000000) {
        put(0xE0 | (value >> 24));
        put(value >> 16);
        put(value >> 8);
        put(value);
    } else {
        put(0xF0);
        put(value >> 24);
        put(value >> 16);
        put(value >> 8);
        put(value);
    }
}

void ByteBuf::WriteString(std::string_view text) {
    WriteSize(static_cast<std::int32_t>(text.size()));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
}

void ByteBuf::WriteFloat(float value) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) bytes_.push_back(static_cast<std::uint8_t>(bits >> shift));
}

}  // namespace game::cfg
