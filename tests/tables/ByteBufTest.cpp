// The table byte reader: every primitive encoding and its bounds check.
#include <climits>

#include <gtest/gtest.h>

#include "game/DataTables/ByteBuf.h"
#include "game/DataTables/SerializationException.h"

namespace game {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Feeds hand-written bytes to the table reader and checks both the value and how far the reader
// index moved, since a wrong length would shift everything read after it. Integers and string
// sizes share one compact form of one to five bytes. The writer is tested against the same bytes
// or by reading its output back, and input that ends too early has to throw and leave the index
// where it was.
TEST(ByteBuf, CompactValuesReadWithTheirLength) {
    struct Case {
        Bytes bytes;
        std::int32_t value;
        std::size_t consumed;
    };
    // The leading one bits of the first byte give the length, its other bits and the later bytes
    // the value, high byte first. 0x81 0x2C starts with 10, so two bytes: 0x01 << 8 | 0x2C = 300.
    // From 0xF0 on the value is the four following bytes alone.
    const Case cases[] = {
        {{0x00}, 0, 1},
        {{0x7F}, 127, 1},
        {{0x80, 0x80}, 128, 2},
        {{0x81, 0x2C}, 300, 2},
        {{0xBF, 0xFF}, 0x3FFF, 2},
        {{0xC0, 0x40, 0x00}, 0x4000, 3},
        {{0xDF, 0xFF, 0xFF}, 0x1FFFFF, 3},
        {{0xE0, 0x20, 0x00, 0x00}, 0x200000, 4},
        {{0xEF, 0xFF, 0xFF, 0xFF}, 0xFFFFFFF, 4},
        {{0xF0, 0xFF, 0xFF, 0xFF, 0xFF}, -1, 5},
        {{0xFF, 0x80, 0x00, 0x00, 0x00}, INT_MIN, 5},  // the low bits of the first byte are ignored
        {{0x7F, 0x01}, 127, 1},                        // later bytes stay unread
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        cfg::ByteBuf buf(c.bytes);
        EXPECT_EQ(buf.ReadInt(), c.value);
        EXPECT_EQ(buf.ReaderIndex(), c.consumed);
    }
}

TEST(ByteBuf, WritingGivesTheShortestFormAndReadsBack) {
    // Each pair sits on the two sides of a length limit: one to four bytes carry 7, 14, 21 and 28
    // bits of value. Negative numbers have their top bits set and so take five.
    const std::pair<std::int32_t, std::size_t> cases[] = {
        {0, 1},
        {127, 1},
        {128, 2},
        {0x3FFF, 2},
        {0x4000, 3},
        {0x1FFFFF, 3},
        {0x200000, 4},
        {0xFFFFFFF, 4},
        {0x10000000, 5},
        {INT_MAX, 5},
        {-1, 5},
        {INT_MIN, 5},
    };
    for (auto [value, length] : cases) {
        SCOPED_TRACE(value);
        cfg::ByteBuf buf;
        buf.WriteInt(value);
        EXPECT_EQ(buf.Bytes().size(), length);
        cfg::ByteBuf reader(buf.Bytes());
        EXPECT_EQ(reader.ReadInt(), value);
    }
}

TEST(ByteBuf, ReadsPastTheEndFailAndConsumeNothing) {
    struct Case {
        const char* what;
        Bytes bytes;
        void (*read)(cfg::ByteBuf&);
    };
    // The huge string has a readable size, 0x7FFFFFFF, with one byte behind it, so the size must
    // be checked against what is left before it is used.
    const Case cases[] = {
        {"empty compact", {}, [](cfg::ByteBuf& b) { b.ReadCompactUint(); }},
        {"2-byte compact", {0x80}, [](cfg::ByteBuf& b) { b.ReadCompactUint(); }},
        {"3-byte compact", {0xC0, 0x01}, [](cfg::ByteBuf& b) { b.ReadCompactUint(); }},
        {"4-byte compact", {0xE0, 0x01, 0x02}, [](cfg::ByteBuf& b) { b.ReadCompactUint(); }},
        {"5-byte compact", {0xF0, 0xFF, 0xFF, 0xFF}, [](cfg::ByteBuf& b) { b.ReadInt(); }},
        {"string text", {0x05, 'a', 'b'}, [](cfg::ByteBuf& b) { b.ReadString(); }},
        {"huge string", {0xF0, 0x7F, 0xFF, 0xFF, 0xFF, 'a'}, [](cfg::ByteBuf& b) { b.ReadString(); }},
        {"float", {0x00, 0x00, 0xC0}, [](cfg::ByteBuf& b) { b.ReadFloat(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cfg::ByteBuf buf(c.bytes);
        EXPECT_THROW(c.read(buf), cfg::SerializationException);
        // Holds for the strings too, whose size was already read when the text turned out short.
        EXPECT_EQ(buf.ReaderIndex(), 0u);
    }
}

TEST(ByteBuf, Strings) {
    struct Case {
        Bytes bytes;
        std::string text;
        std::size_t consumed;
    };
    const std::string answer = "好久不见";
    // The size counts bytes, not characters: four characters of three UTF-8 bytes each are 12, and
    // 13 with the size byte.
    Bytes answerBytes{0x0C};
    answerBytes.insert(answerBytes.end(), answer.begin(), answer.end());
    const Case cases[] = {
        {{0x00, 'x'}, "", 1},
        {answerBytes, answer, 13},
        {{0xF0, 0xFF, 0xFF, 0xFF, 0xFF, 'x'}, "", 5},  // a negative size is the empty string
        {{0x02, 'a', ' ', 'z'}, "a ", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        cfg::ByteBuf buf(c.bytes);
        EXPECT_EQ(buf.ReadString(), c.text);
        EXPECT_EQ(buf.ReaderIndex(), c.consumed);
    }
    cfg::ByteBuf written;
    written.WriteString(answer);
    EXPECT_EQ(written.Bytes(), answerBytes);
}

TEST(ByteBuf, FloatsAreLittleEndianSinglePrecision) {
    // 1.5f is 0x3FC00000 and -1.0f is 0xBF800000, stored low byte first; both are exact, so plain
    // equality works.
    cfg::ByteBuf buf(Bytes{0x00, 0x00, 0xC0, 0x3F, 0x00, 0x00, 0x80, 0xBF});
    EXPECT_EQ(buf.ReadFloat(), 1.5f);
    EXPECT_EQ(buf.ReadFloat(), -1.0f);
    cfg::ByteBuf written;
    written.WriteFloat(1.5f);
    EXPECT_EQ(written.Bytes(), (Bytes{0x00, 0x00, 0xC0, 0x3F}));
}

}  // namespace

}  // namespace game
