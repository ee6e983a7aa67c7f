/*
 * Reads, writes, checks and prints one level row. DeserializeImageLevel and Serialize must handle
 * the fields in the same order, since the stream holds no field names. Reading applies no caps;
 * OversizedField is a separate check on a filled row.
 */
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
    // A count of zero or less gives no readings. An inflated count ends in an exception, since
    // each string takes at least one byte and the data runs out.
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

namespace {

// A size equal to the cap passes: with 96 bytes, 32 three-byte characters fit and 33 (99 bytes)
// are reported.
std::string PastCap(const char* field, std::size_t size, std::size_t cap, const char* unit = "bytes") {
    return size <= cap ? "" : fmt::format("{} is {} {}, more than the {} it may have", field, size, unit, cap);
}

}  // namespace

std::string ImageLevel::OversizedField() const {
    const std::pair<const char*, std::pair<std::size_t, std::size_t>> texts[] = {
        {"Answer", {Answer.size(), MaxAnswerBytes}},
        {"RefWord", {RefWord.size(), MaxRefWordBytes}},
        {"Explanation", {Explanation.size(), MaxExplanationBytes}},
        {"Type", {Type.size(), MaxTypeBytes}},
        {"Author", {Author.size(), MaxAuthorBytes}},
    };
    // Only the first field past its cap is reported, in the order listed.
    for (const auto& [field, sizes] : texts)
        if (auto past = PastCap(field, sizes.first, sizes.second); !past.empty()) return past;
    // The count is checked before the single readings, so the loop below runs over at most
    // MaxReadings entries.
    if (auto past = PastCap("Pinyin", Pinyin.size(), MaxReadings, "readings"); !past.empty()) return past;
    for (std::size_t i = 0; i < Pinyin.size(); ++i)
        if (auto past = PastCap(fmt::format("Pinyin[{}]", i).c_str(), Pinyin[i].size(), MaxReadingBytes); !past.empty())
            return past;
    return "";
}

std::string ImageLevel::ToString() const {
    return fmt::format("{{ id:{},answer:{},refWord:{},explanation:{},pinyin:[{}],type:{},author:{},}}", Id, Answer,
                       RefWord, Explanation, fmt::join(Pinyin, ","), Type, Author);
}

}  // namespace game::cfg
