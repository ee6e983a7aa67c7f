#include "game/DataTables/ImageLevel.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "game/DataTables/ByteBuf.h"

namespace game::cfg {

ImageLevel ImageLevel::DeserializeImageLevel(ByteBuf& buf) {
    ImageLevel row;
    row.Id = buf.ReadInt();
    row.Answer = buf.ReadString();
    row.RefWord = buf.ReadString();
    row.Explanation = buf.ReadString();
    for (std::int32_t i = 0, n = buf.ReadSize(); i < n; ++i) row.Pinyin.push_back(buf.ReadString());
    row.Type = buf.ReadString();
    row.Author = buf.ReadString();
    return row;
}

void ImageLevel::Serialize(ByteBuf& buf) const {
    buf.WriteInt(Id);
    buf.WriteString(Answer);
    buf.WriteString(RefWord);
    buf.WriteString(Explanation);
    buf.WriteSize(static_cast<std::int32_t>(Pinyin.size()));
    for (const auto& reading : Pinyin) buf.WriteString(reading);
    buf.WriteString(Type);
    buf.WriteString(Author);
}

std::string ImageLevel::ToString() const {
    return fmt::format("{{ id:{},answer:{},refWord:{},explanation:{},pinyin:[{}],type:{},author:{},}}", Id, Answer,
                       RefWord, Explanation, fmt::join(Pinyin, ","), Type, Author);
}

}  // namespace game::cfg
