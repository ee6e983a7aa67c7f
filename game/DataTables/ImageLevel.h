#pragma once
// cfg::ImageLevel: one row of the level table "tbimagelevel".
// Stream order: Id, Answer, RefWord, Explanation, Pinyin (a list of strings), Type, Author.
#include <cstdint>
#include <string>
#include <vector>

#include "game/DataTables/TypeId.h"

namespace game::cfg {

class ByteBuf;
class Tables;

struct ImageLevel {
    static constexpr std::int32_t ID = TypeIdOf(u"ImageLevel");  // 532709129

    // Caps on a row's texts, in UTF-8 bytes (a Chinese character takes three), far above what levels
    // hold (answers of a few characters, explanations of a few sentences). A row past one is skipped
    // when the table is read: the game builds per-character data from these, so their size multiplies.
    static constexpr std::size_t MaxAnswerBytes = 96;
    static constexpr std::size_t MaxRefWordBytes = 96;
    static constexpr std::size_t MaxExplanationBytes = 4096;
    static constexpr std::size_t MaxReadings = 32;
    static constexpr std::size_t MaxReadingBytes = 16;
    static constexpr std::size_t MaxTypeBytes = 96;
    static constexpr std::size_t MaxAuthorBytes = 256;

    std::int32_t Id = 0;
    std::string Answer;  // UTF-8, as the level's author wrote it (may hold spaces)
    std::string RefWord;
    std::string Explanation;
    std::vector<std::string> Pinyin;  // readings, one per answer character; may be shorter or empty
    std::string Type;
    std::string Author;

    static ImageLevel DeserializeImageLevel(ByteBuf& buf);  // throws SerializationException
    void Serialize(ByteBuf& buf) const;                     // the cooker's side of the same format
    std::int32_t GetTypeId() const { return ID; }
    void ResolveRef(const Tables&) {}  // a level row refers to nothing
    std::string ToString() const;      // "{ id:7,answer:...,author:,}"
    // Empty when every text is within its cap, else which field is past it, e.g.
    // "Answer is 1600000 bytes, more than the 96 it may have".
    std::string OversizedField() const;
};

}  // namespace game::cfg
