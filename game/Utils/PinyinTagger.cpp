#include "game/Utils/PinyinTagger.h"

#include "engine/core/Log.h"

namespace game {

void PinyinTagger::Init() {
    auto dictionary = engine::PinyinDictionary::Shared(PinyinDataPath);
    if (!dictionary) {
        engine::Log::Error("拼音库加载失败，请检查 Resources 目录下是否有 Pinyin/pinyin.txt");
        return;
    }
    _dict = std::move(dictionary);
    isReady_ = true;
    engine::Log::Info("拼音库加载完成，共收录 {0} 个汉字", _dict->Size());
}

std::vector<std::shared_ptr<const Pinyin>> PinyinTagger::GetPinyin(char16_t c) const {
    std::vector<std::shared_ptr<const Pinyin>> readings;
    if (!isReady_) return readings;
    for (std::u16string_view written : _dict->Readings(c)) readings.push_back(std::make_shared<const Pinyin>(written));
    return readings;
}

}  // namespace game
