#include "game/Utils/PinyinTagger.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace game {

namespace {
// An entry the scorer can use: a CJK ideograph read with something that starts as a syllable.
bool IsUsable(const engine::PinyinDictionary::Entry& entry) {
    const char16_t character = entry.character;
    const bool ideograph = (character >= u'\u3400' && character <= u'\u9FFF') || (character >= u'\uF900' && character <= u'\uFAFF');
    return ideograph && !entry.readings.empty() && entry.readings.front() >= u'a' && entry.readings.front() <= u'z';
}
}  // namespace

void PinyinTagger::Init() {
    auto dictionary = engine::PinyinDictionary::Shared(PinyinDataPath);
    if (!dictionary) {
        engine::Log::Error("拼音库加载失败，请检查 Resources 目录下是否有 Pinyin/pinyin.txt");
        return;
    }
    _dict_ = std::move(dictionary);
    kept_.clear();
    isReady_ = true;
    engine::Log::Info("拼音库加载完成，共收录 {0} 个汉字", _dict_->Size());
    // An empty or garbage file still "loads"; say so, or every guess is scored without readings.
    if (std::none_of(_dict_->Entries().begin(), _dict_->Entries().end(), IsUsable))
        engine::Log::Warning("拼音库中没有可用的条目（汉字=拼音），请检查 Resources 目录下的 Pinyin/pinyin.txt");
}

const PinyinTagger::Readings& PinyinTagger::SharedPinyin(char16_t c) const {
    const auto found = kept_.find(c);
    return found != kept_.end() ? found->second : kept_.emplace(c, GetPinyin(c)).first->second;
}

std::vector<std::shared_ptr<const Pinyin>> PinyinTagger::GetPinyin(char16_t c) const {
    std::vector<std::shared_ptr<const Pinyin>> readings;
    if (!isReady_) return readings;
    for (std::u16string_view written : _dict_->Readings(c)) readings.push_back(std::make_shared<const Pinyin>(written));
    return readings;
}

}  // namespace game
