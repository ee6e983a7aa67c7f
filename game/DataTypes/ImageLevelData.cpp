#include "game/DataTypes/ImageLevelData.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "game/AssetAddresses/ContentLabels.h"
#include "game/Managers/ImageLevelManager.h"
#include "game/Utils/PinyinTagger.h"
#include "engine/text/Utf.h"

namespace game {

namespace {
std::u16string WithoutSpaces(const std::string& utf8) {
    std::u16string text = engine::Utf8ToUtf16(utf8);
    std::erase(text, u' ');
    return text;
}

std::shared_ptr<const Pinyin> FirstDictionaryReading(char16_t character) {
    const auto* tagger = PinyinTagger::Instance();
    if (!tagger) return nullptr;
    auto readings = tagger->GetPinyin(character);
    return readings.empty() ? nullptr : readings.front();
}
}  // namespace

ImageLevelData::ImageLevelData(const cfg::ImageLevel& levelConfig)
    : _id(levelConfig.Id),
      _refWord(WithoutSpaces(levelConfig.RefWord)),
      _answer(WithoutSpaces(levelConfig.Answer)),
      _pinyins(ReadingsFor(levelConfig, _answer)),
      _explanation(WithoutSpaces(levelConfig.Explanation)),
      _type(WithoutSpaces(levelConfig.Type)),
      _author(WithoutSpaces(levelConfig.Author)) {}

std::vector<std::shared_ptr<const Pinyin>> ImageLevelData::ReadingsFor(const cfg::ImageLevel& row,
                                                                       const std::u16string& answer) {
    std::vector<std::shared_ptr<const Pinyin>> readings;
    readings.reserve(answer.size());
    for (std::size_t i = 0; i < answer.size(); ++i) {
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
    pairs.reserve(_answer.size());
    for (std::size_t i = 0; i < _answer.size(); ++i)
        pairs.emplace_back(_answer[i], i < _pinyins.size() ? _pinyins[i] : std::make_shared<const Pinyin>());
    return pairs;
}

std::string ImageLevelData::ImageAddressLabel() const { return ContentLabels::GetImageLevelLabel(_id); }

std::string ImageLevelData::RefImageAddressName() const { return ContentLabels::GetImageLevelRefName(_id); }

std::string ImageLevelData::PuzzleImageAddressName() const { return ContentLabels::GetImageLevelPuzzleName(_id); }

std::u16string ImageLevelData::IdText() const { return engine::Utf8ToUtf16(fmt::format("ID  {0}", _id)); }

std::u16string ImageLevelData::AuthorText() const { return _author.empty() ? u"" : u"作者：" + _author; }

std::u16string ImageLevelData::RefWordText() const { return u"这是" + _refWord; }

std::u16string ImageLevelData::PuzzleWordText() const {
    std::u16string text = u"这是";
    for (std::size_t i = 0; i < _answer.size(); ++i) text += u" __";
    return text;
}

std::shared_ptr<const engine::Picture> ImageLevelData::RefImage() const {
    return ImageLevelManager::IsInitialized() ? ImageLevelManager::Instance()->GetLevelRefImage(_id) : nullptr;
}

std::shared_ptr<const engine::Picture> ImageLevelData::PuzzleImage() const {
    return ImageLevelManager::IsInitialized() ? ImageLevelManager::Instance()->GetLevelPuzzleImage(_id) : nullptr;
}

}  // namespace game
