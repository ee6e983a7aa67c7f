#pragma once
// EmojiNames: the Chinese names of each emoji, from the CLDR annotations for zh (npm
// cldr-annotations-full): its name ("tts", 四叶草) and its keywords (幸运), keyed by the emoji with
// variation selectors left out. The picture check and the pun finder read them.
#include <map>
#include <string>
#include <vector>

#include "CookDiagnostics.h"

class EmojiNames {
public:
    struct Entry {
        std::string emoji;                  // as CLDR writes it (with U+FE0F where it has one)
        std::string name;                   // the CLDR name ("tts"), empty when it has none
        std::vector<std::string> keywords;  // the name first, then the keywords, each once
    };

    // Reads an annotations.json file; a missing or malformed file is reported against its path.
    static EmojiNames Read(const std::string& path, CookDiagnostics& diagnostics);
    // The file the cook tools ship with (tools/tandle-cook/node_modules).
    static EmojiNames Shipped(CookDiagnostics& diagnostics);

    // The names of an emoji sequence as written in a picture (U+FE0F given or not); empty when unknown.
    const std::vector<std::string>& NamesOf(const std::string& emoji) const;
    const std::map<std::string, Entry>& Entries() const { return entries_; }

    static std::string WithoutVariationSelectors(const std::string& emoji);

private:
    std::map<std::string, Entry> entries_;
};
