/*
 * Turns a level-table row into a run-time level and builds the asset names and on-screen texts
 * derived from it. The constructor does the work that can fail: it converts the texts to UTF-16,
 * strips their spaces and pairs each answer character with a reading. Later calls only read those
 * members, so a constructed level has as many readings as answer characters.
 */
#include "game/DataTypes/ImageLevelData.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "game/AssetAddresses/ContentLabels.h"
#include "game/Utils/PinyinTagger.h"
#include "engine/text/Utf.h"

namespace game {

namespace {
// Removes only the plain space U+0020; other white space, such as the full-width space, stays and
// counts as a character.
std::u16string WithoutSpaces(const std::string& utf8) {
    std::u16string text = engine::Utf8ToUtf16(utf8);
    std::erase(text, u' ');
    return text;
}

// Null means no tagger instance or no known reading; ReadingsFor turns it into an exception.
std::shared_ptr<const Pinyin> FirstDictionaryReading(char16_t character) {
    const auto* tagger = PinyinTagger::Instance();
    if (!tagger) return nullptr;
    auto readings = tagger->GetPinyin(character);
    return readings.empty() ? nullptr : readings.front();
}
}  // namespace

// Members are initialised in declaration order, so answer_ must stay declared before pinyins_:
// ReadingsFor reads the finished answer_.
ImageLevelData::ImageLevelData(const cfg::ImageLevel& levelConfig)
    : id_(levelConfig.Id),
      refWord_(WithoutSpaces(levelConfig.RefWord)),
      answer_(WithoutSpaces(levelConfig.Answer)),
      pinyins_(ReadingsFor(levelConfig, answer_)),
      explanation_(WithoutSpaces(levelConfig.Explanation)),
      type_(WithoutSpaces(levelConfig.Type)),
      author_(WithoutSpaces(levelConfig.Author)) {}

std::vector<std::shared_ptr<const Pinyin>> ImageLevelData::ReadingsFor(const cfg::ImageLevel& row,
                                                                       const std::u16string& answer) {
    std::vector<std::shared_ptr<const Pinyin>> readings;
    readings.reserve(answer.size());
    for (std::size_t i = 0; i < answer.size(); ++i) {
        // Row readings are matched by position in the answer after its spaces are removed. With
        // two readings and a three-character answer, positions 0 and 1 use the row and position 2
        // asks the dictionary. An entry present in the row is used whatever its text.
        auto reading = i < row.Pinyin.size() ? std::make_shared<const Pinyin>(engine::Utf8ToUtf16(row.Pinyin[i]))
                                             : FirstDictionaryReading(answer[i]);
        if (!reading)
            throw std::invalid_argument(fmt::format("level {0}: no reading for the answer character {1} at position {2}",
                                                    row.Id, engine::Utf16ToUtf8(answer.substr(i, 1)), i));
        readings.push_back(std::move(reading));
    }
    return readings;
}

std::vector<CharacterWithPinyin> ImageLevelData::AnswerWithPinyin() const {
    std::vector<CharacterWithPinyin> pairs;
    pairs.reserve(answer_.size());
    for (std::size_t i = 0; i < answer_.size(); ++i)
        pairs.emplace_back(answer_[i], i < pinyins_.size() ? pinyins_[i] : std::make_shared<const Pinyin>());
    return pairs;
}

std::string ImageLevelData::ImageAddressLabel() const { return ContentLabels::GetImageLevelLabel(id_); }

std::string ImageLevelData::RefImageAddressName() const { return ContentLabels::GetImageLevelRefName(id_); }

std::string ImageLevelData::PuzzleImageAddressName() const { return ContentLabels::GetImageLevelPuzzleName(id_); }

std::u16string ImageLevelData::IdText() const { return engine::Utf8ToUtf16(fmt::format("ID  {0}", id_)); }

std::u16string ImageLevelData::AuthorText() const { return author_.empty() ? u"" : u"作者：" + author_; }

std::u16string ImageLevelData::RefWordText() const { return u"这是" + refWord_; }

// A three-character answer gives "这是 __ __ __"; an empty one gives the prefix alone.
std::u16string ImageLevelData::PuzzleWordText() const {
    std::u16string text = u"这是";
    for (std::size_t i = 0; i < answer_.size(); ++i) text += u" __";
    return text;
}

}  // namespace game
