#include "ReadingDictionary.h"

#include "game/Utils/PinyinTagger.h"
#include "engine/text/Utf.h"

ReadingDictionary ReadingDictionary::Parse(std::string_view text) {
    ReadingDictionary dictionary;
    // Read exactly as the game reads it; only a non-empty first reading counts as a default.
    for (auto& [character, readings] : game::PinyinTagger::ParseEntries(engine::Utf8ToUtf16(text))) {
        const auto first = std::u16string_view(readings).substr(0, readings.find(u','));
        if (!first.empty()) dictionary.defaults_.emplace(character, first);
    }
    return dictionary;
}
