/*
 * Turns dictionary text into a map from a character to its UTF-8 readings. Parse leaves the
 * reading of the text to the engine's parser and copies the outcome, and lookups then use only
 * that map.
 */
#include "ReadingDictionary.h"

#include <algorithm>

#include "engine/pinyin/PinyinDictionary.h"
#include "engine/text/Utf.h"

ReadingDictionary ReadingDictionary::Parse(std::string_view text) {
    ReadingDictionary dictionary;
    // Read exactly as the game reads it; a character counts only with a non-empty first reading.
    const auto parsed = engine::PinyinDictionary::Parse(engine::Utf8ToUtf16(text));
    for (const auto& entry : parsed.Entries()) {
        // An empty first reading drops the whole character, even when later readings have text.
        if (parsed.DefaultReading(entry.character).empty()) continue;
        std::vector<std::string> list;
        for (std::u16string_view reading : parsed.Readings(entry.character))
            if (!reading.empty()) list.push_back(engine::Utf16ToUtf8(reading));
        dictionary.readings_.emplace(entry.character, std::move(list));
    }
    return dictionary;
}

const std::vector<std::string>& ReadingDictionary::ReadingsOf(char16_t character) const {
    // Static, so the returned reference stays valid after the call.
    static const std::vector<std::string> none;
    const auto entry = readings_.find(character);
    return entry == readings_.end() ? none : entry->second;
}
