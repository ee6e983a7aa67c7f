/*
 * Turns the dictionary text into a list of entries in file order, plus a map from each character
 * to its place in that list, and answers lookups from the two. Parsing keeps the text after "="
 * whole; it is split at commas only when readings are asked for. The views handed out point into
 * the entries' strings, so they must not outlive the dictionary. The shared copy is swapped under
 * a lock and given out by shared pointer, so a holder keeps its dictionary after another path has
 * replaced it.
 */
#include "engine/pinyin/PinyinDictionary.h"

#include <mutex>
#include <optional>
#include <utility>

#include "engine/assets/BuiltinResources.h"
#include "engine/text/Utf.h"

namespace engine {
namespace {

constexpr std::size_t ExpectedCharacterCount = 8000;
constexpr std::size_t ShortestEntry = 3;  // a character, "=", one letter
constexpr char16_t ByteOrderMark = u'\uFEFF';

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
        // CR LF counts as one break: in "好=hao3\r\n" the break is found at 6 and 8 units are
        // removed, so no blank line appears between the two.
        const bool crlf = text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n';
        text.remove_prefix(end + (crlf ? 2 : 1));
    }
}

}  // namespace

PinyinDictionary PinyinDictionary::Parse(std::u16string_view text) {
    PinyinDictionary dictionary;
    dictionary.entries_.reserve(ExpectedCharacterCount);
    dictionary.index_.reserve(ExpectedCharacterCount);
    if (!text.empty() && text.front() == ByteOrderMark) text.remove_prefix(1);
    ForEachLine(text, [&dictionary](std::u16string_view line) {
        if (line.size() < ShortestEntry) return;
        const auto equals = line.find(u'=');
        if (equals == std::u16string_view::npos || equals == 0) return;
        // The index is taken before push_back, so the current size is the place the new entry will
        // get. A repeated character leaves both containers as they were.
        if (!dictionary.index_.try_emplace(line.front(), dictionary.entries_.size()).second) return;
        dictionary.entries_.push_back({line.front(), std::u16string(line.substr(equals + 1))});
    });
    return dictionary;
}

std::shared_ptr<const PinyinDictionary> PinyinDictionary::Shared(const std::string& resourcePath) {
    static std::mutex mutex;
    static std::optional<std::pair<std::string, std::string>> loadedFrom;
    static std::shared_ptr<const PinyinDictionary> shared;
    const std::lock_guard lock(mutex);
    const std::pair<std::string, std::string> source{BuiltinResources::Root(), resourcePath};
    // The source is recorded before the load, so a missing resource is remembered as nullptr and
    // not looked for again until the folder or path changes.
    if (loadedFrom != source) {
        loadedFrom = source;
        const auto text = BuiltinResources::LoadText(resourcePath);
        shared = text ? std::make_shared<const PinyinDictionary>(Parse(Utf8ToUtf16(*text))) : nullptr;
    }
    return shared;
}

std::vector<std::u16string_view> PinyinDictionary::Readings(char16_t c) const {
    std::vector<std::u16string_view> readings;
    const auto at = index_.find(c);
    if (at == index_.end()) return readings;
    std::u16string_view rest = entries_[at->second].readings;
    for (auto comma = rest.find(u','); comma != std::u16string_view::npos; comma = rest.find(u',')) {
        readings.push_back(rest.substr(0, comma));
        rest.remove_prefix(comma + 1);
    }
    // The piece after the last comma, or the whole text when there is none.
    readings.push_back(rest);
    return readings;
}

std::u16string_view PinyinDictionary::DefaultReading(char16_t c) const {
    const auto at = index_.find(c);
    if (at == index_.end()) return {};
    const std::u16string_view readings = entries_[at->second].readings;
    return readings.substr(0, readings.find(u','));
}

}  // namespace engine
