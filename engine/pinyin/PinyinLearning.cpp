/*
 * Keeps the picks as pairs of letters and text, the most recent first, and converts them to and
 * from one tab-separated value. Learning and parsing put each pair through the same check, so what
 * is written out can be read back. Once a file is set for the shared copy, each accepted pick
 * rewrites the whole value there.
 */
#include "engine/pinyin/PinyinLearning.h"

#include <algorithm>

#include "engine/save/SaveStore.h"

namespace engine {

bool PinyinLearning::Acceptable(std::string_view letters, std::string_view text) {
    const bool lettersOk = !letters.empty() && letters.size() <= MaxLetters &&
                           std::all_of(letters.begin(), letters.end(), [](char c) {
                               return (c >= 'a' && c <= 'z') || (c >= '1' && c <= '5') || c == '\'';
                           });
    // Tabs and line breaks would split a saved line in the wrong place. The length 4 is given
    // because the set ends in a NUL, which a plain literal would lose.
    const bool textOk = !text.empty() && text.size() <= MaxTextBytes &&
                        text.find_first_of(std::string_view("\t\n\r\0", 4)) == std::string_view::npos;
    return lettersOk && textOk;
}

PinyinLearning PinyinLearning::Parse(std::string_view text) {
    PinyinLearning learning;
    while (!text.empty() && learning.entries_.size() < MaxEntries) {
        const std::size_t nl = text.find('\n');
        const std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos) continue;
        const std::string_view letters = line.substr(0, tab), picked = line.substr(tab + 1);
        // The text runs from the newest pick to the oldest, so the first line for some letters is
        // the latest one and later repeats are dropped.
        if (!Acceptable(letters, picked) || learning.Preferred(letters)) continue;
        learning.entries_.emplace_back(letters, picked);
    }
    return learning;
}

std::string PinyinLearning::Text() const {
    std::string text;
    for (const auto& [letters, picked] : entries_) text += letters + '\t' + picked + '\n';
    return text;
}

void PinyinLearning::Learn(std::string_view letters, std::string_view text) {
    if (!Acceptable(letters, text)) return;
    // Removing the old pick first keeps one entry for each letters string; a 501st entry then
    // pushes the oldest off the end.
    std::erase_if(entries_, [&](const auto& entry) { return entry.first == letters; });
    entries_.emplace(entries_.begin(), letters, text);
    if (entries_.size() > MaxEntries) entries_.resize(MaxEntries);
    if (!file_.empty()) SaveStore::Save(LearnedKey, Text(), file_);
}

std::optional<std::string> PinyinLearning::Preferred(std::string_view letters) const {
    const auto it = std::find_if(entries_.begin(), entries_.end(), [&](const auto& entry) { return entry.first == letters; });
    return it == entries_.end() ? std::nullopt : std::optional(it->second);
}

PinyinLearning& PinyinLearning::Shared() {
    static PinyinLearning shared;
    return shared;
}

void PinyinLearning::SetSharedFile(std::string file) {
    PinyinLearning& shared = Shared();
    shared = file.empty() ? PinyinLearning{} : Parse(SaveStore::LoadOr<std::string>(LearnedKey, "", file));
    // Set after the assignment above, which replaces the whole object and so clears file_ too.
    shared.file_ = std::move(file);
}

}  // namespace engine
