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
    static constexpr std::int32_t ID = TypeIdOf(u"ImageLevel");   // 532709129

    std::int32_t Id = 0;
    std::string Answer;                 // UTF-8, as the level's author wrote it (may hold spaces)
    std::string RefWord;
    std::string Explanation;
    std::vector<std::string> Pinyin;    // readings, one per answer character; may be shorter or empty
    std::string Type;
    std::string Author;

    static ImageLevel DeserializeImageLevel(ByteBuf& buf);   // throws SerializationException
    void Serialize(ByteBuf& buf) const;                      // the cooker's side of the same format
    std::int32_t GetTypeId() const { return ID; }
    void ResolveRef(const Tables&) {}                        // a level row refers to nothing
    std::string ToString() const;                            // "{ id:7,answer:...,author:,}"
};

}  // namespace game::cfg
