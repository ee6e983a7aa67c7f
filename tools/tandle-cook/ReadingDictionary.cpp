#include "ReadingDictionary.h"

#include <algorithm>

#include "game/Utils/PinyinTagger.h"
#include "engine/text/Utf.h"

ReadingDictionary ReadingDictionary::Parse(std::string_view text) {
    ReadingDictionary dictionary;
    // Read exactly as the game reads it; a character counts only with a non-empty first reading.
    for (auto& [character, readings] : game::PinyinTagger::ParseEntries(engine::Utf8ToUtf16(text))) {
        if (readings.empty() || readings.front() == u',') continue;
        std::vector<std::string> list;
        for (std::size_t start = 0; start <= readings.size();) {
            const std::size_t end = std::min(readings.find(u',', start), readings.size());
            if (end > start) list.push_back(engine::Utf16ToUtf8(readings.substr(start, end - start)));
            start = end + 1;
        }
        dictionary.readings_.emplace(character, std::move(list));
    }
    return dictionary;
}

const std::vector<std::string>& ReadingDictionary::ReadingsOf(char16_t character) const {
    static const std::vector<std::string> none;
    const auto entry = readings_.find(character);
    return entry == readings_.end() ? none : entry->second;
}
