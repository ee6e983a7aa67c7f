/*
 * Builds a lookup from emoji to names out of a JSON annotations file. Read fills the map and
 * NamesOf queries it, and both pass the emoji through WithoutVariationSelectors, so the two
 * spellings of one emoji meet at the same key. When the file cannot be used, the error is reported
 * and the lookup stays empty.
 */
#include "EmojiNames.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/RegularFile.h"
#include "engine/text/Utf.h"

std::string EmojiNames::WithoutVariationSelectors(const std::string& emoji) {
    std::u32string sequence = engine::Utf8ToUtf32(emoji);
    // Works on whole code points: U+2764 U+FE0F becomes U+2764 alone, while joiners and skin tones
    // stay and still tell emoji apart.
    std::erase(sequence, U'\uFE0F');
    return engine::Utf32ToUtf8(sequence);
}

EmojiNames EmojiNames::Read(const std::string& path, CookDiagnostics& diagnostics) {
    EmojiNames names;
    const engine::RegularFileRead read = engine::ReadRegularFile(path, 64 << 20);   // the file is about 1 MB
    if (!read.Ok()) {
        diagnostics.Error(path, 0, read.outcome == engine::RegularFileRead::Outcome::Missing
                                       ? "cannot open the emoji names (run scripts/install-deps.sh)"
                                       : read.error);
        return names;
    }
    // With exceptions turned off, bad JSON gives a discarded value, which is no object, so the
    // check below catches it too.
    const nlohmann::json json = nlohmann::json::parse(read.bytes, nullptr, false);
    const nlohmann::json::json_pointer where("/annotations/annotations");
    if (!json.is_object() || !json.contains(where) || !json.at(where).is_object()) {
        diagnostics.Error(path, 0, "is not a CLDR annotations file (annotations.annotations missing)");
        return names;
    }
    for (const auto& [emoji, value] : json.at(where).items()) {
        Entry entry{emoji, {}, {}};
        const auto add = [&](const nlohmann::json& list) {
            if (!list.is_array()) return;
            for (const auto& word : list)
                if (word.is_string() && std::ranges::find(entry.keywords, word.get<std::string>()) == entry.keywords.end())
                    entry.keywords.push_back(word.get<std::string>());
        };
        if (value.contains("tts") && value["tts"].is_array() && !value["tts"].empty() && value["tts"][0].is_string())
            entry.name = value["tts"][0].get<std::string>();
        // The order matters: adding "tts" before "default" puts the name ahead of the keywords,
        // and a keyword equal to the name is not added again.
        add(value.value("tts", nlohmann::json::array()));
        add(value.value("default", nlohmann::json::array()));
        names.entries_.emplace(WithoutVariationSelectors(emoji), std::move(entry));
    }
    return names;
}

EmojiNames EmojiNames::Shipped(CookDiagnostics& diagnostics) { return Read(TANDLE_EMOJI_NAMES, diagnostics); }

const std::vector<std::string>& EmojiNames::NamesOf(const std::string& emoji) const {
    // Static, because the function returns a reference that must stay valid after the call.
    static const std::vector<std::string> none;
    const auto entry = entries_.find(WithoutVariationSelectors(emoji));
    return entry == entries_.end() ? none : entry->second.keywords;
}
