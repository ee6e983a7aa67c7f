#include "game/Utils/PinyinTagger.h"

#include <algorithm>

#include "engine/assets/BuiltinResources.h"
#include "engine/core/Log.h"
#include "engine/text/Utf.h"

namespace game {

namespace {
constexpr std::size_t ExpectedCharacterCount = 8000;
constexpr std::size_t ShortestEntry = 3;   // a character, "=", one letter

// An entry the scorer can use: a CJK ideograph read with something that starts as a syllable.
bool IsUsable(char16_t character, std::u16string_view readings) {
    const bool ideograph = (character >= u'\u3400' && character <= u'\u9FFF') || (character >= u'\uF900' && character <= u'\uFAFF');
    return ideograph && !readings.empty() && readings.front() >= u'a' && readings.front() <= u'z';
}

// Calls onLine for every line; lines end with LF, CR LF or CR.
template <class OnLine>
void ForEachLine(std::u16string_view text, OnLine onLine) {
    while (!text.empty()) {
        const auto end = text.find_first_of(u"\r\n");
        if (end == std::u16string_view::npos) {
            onLine(text);
            return;
        }
        onLine(text.substr(0, end));
        const bool crlf = text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n';
        text.remove_prefix(end + (crlf ? 2 : 1));
    }
}
}  // namespace

void PinyinTagger::Init() {
    const auto text = engine::BuiltinResources::LoadText(PinyinDataPath);
    if (!text) {
        engine::Log::Error("拼音库加载失败，请检查 Resources 目录下是否有 Pinyin/pinyin.txt");
        return;
    }
    ParseData(engine::Utf8ToUtf16(*text));
    _isReady = true;
    engine::Log::Info("拼音库加载完成，共收录 {0} 个汉字", _dict.size());
    // An empty or garbage file still "loads"; say so, or every guess is scored without readings.
    if (std::none_of(_dict.begin(), _dict.end(), [](const auto& entry) { return IsUsable(entry.first, entry.second); }))
        engine::Log::Warning("拼音库中没有可用的条目（汉字=拼音），请检查 Resources 目录下的 Pinyin/pinyin.txt");
}

PinyinTagger::Entries PinyinTagger::ParseEntries(std::u16string_view text) {
    Entries entries;
    entries.reserve(ExpectedCharacterCount);
    ForEachLine(text, [&entries](std::u16string_view line) {
        if (line.size() < ShortestEntry) return;
        const auto equals = line.find(u'=');
        if (equals == std::u16string_view::npos || equals == 0) return;
        entries.try_emplace(line.front(), line.substr(equals + 1));
    });
    return entries;
}

std::vector<std::shared_ptr<const Pinyin>> PinyinTagger::GetPinyin(char16_t c) const {
    std::vector<std::shared_ptr<const Pinyin>> readings;
    if (!_isReady) return readings;
    const auto entry = _dict.find(c);
    if (entry == _dict.end()) return readings;
    std::u16string_view rest = entry->second;
    for (auto comma = rest.find(u','); comma != std::u16string_view::npos; comma = rest.find(u',')) {
        readings.push_back(std::make_shared<const Pinyin>(rest.substr(0, comma)));
        rest.remove_prefix(comma + 1);
    }
    readings.push_back(std::make_shared<const Pinyin>(rest));
    return readings;
}

}  // namespace game
