/*
 * Packs the phrase table text into flat arrays and answers syllable queries from them. An accepted
 * line appends its word to one string and its readings to one array, and adds an entry with
 * offsets into both; the entry's index goes into the bucket for its first letter and syllable
 * count. A query scans a single bucket, so the weight order set at the end of parsing is also the
 * order of its results.
 */
#include "engine/pinyin/PhraseTable.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Log.h"
#include "engine/pinyin/PinyinData.h"

namespace engine {

PhraseTable PhraseTable::Parse(std::string_view text, std::string_view sourceName) {
    PhraseTable table;
    // Nine slots a letter, indexed by syllable count, so slot 0 stays empty: 'h' with 4 syllables
    // is 7 * 9 + 4 = 67.
    table.buckets_.resize(26 * (LongestWord + 1));
    // About 24 bytes a line, half of them the word.
    table.entries_.reserve(text.size() / 20);
    table.readings_.reserve(text.size() / 8);
    table.text_.reserve(text.size() / 2);
    PinyinData::ReadLines(text, sourceName, [&](std::string_view line) { return table.AddLine(line); });
    table.entries_.shrink_to_fit();
    table.readings_.shrink_to_fit();
    table.text_.shrink_to_fit();
    // The shipped table comes heaviest first already; only another order needs sorting.
    const auto heavier = [&](std::uint32_t a, std::uint32_t b) { return table.entries_[a].weight > table.entries_[b].weight; };
    // Match stops at its limit and relies on this order to have found the heaviest; equal weights
    // keep their order in the text.
    for (auto& bucket : table.buckets_)
        if (!std::is_sorted(bucket.begin(), bucket.end(), heavier)) std::stable_sort(bucket.begin(), bucket.end(), heavier);
    return table;
}

int PhraseTable::SyllableId(std::string_view letters) {
    if (const auto it = syllableIds_.find(letters); it != syllableIds_.end()) return it->second;
    // Ids index the bits of SyllableSet, so none may reach MaxSyllables. The largest packed
    // reading, 511 * 8 + 5 = 4093, fits 16 bits.
    if (syllables_.size() >= MaxSyllables) return -1;
    syllableIds_.emplace(std::string(letters), static_cast<std::uint16_t>(syllables_.size()));
    syllables_.emplace_back(letters);
    return static_cast<int>(syllables_.size()) - 1;
}

// "好久不见	hao3jiu3bu4jian4	3": as many readings as characters, each letters a-z and a tone digit.
bool PhraseTable::AddLine(std::string_view line) {
    const std::size_t tab1 = line.find('\t');
    const std::size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
    if (tab2 == std::string_view::npos) return false;
    const std::string_view word = line.substr(0, tab1), reading = line.substr(tab1 + 1, tab2 - tab1 - 1),
                           weightText = line.substr(tab2 + 1);
    std::uint32_t weight = 0;
    const auto [end, ec] = std::from_chars(weightText.data(), weightText.data() + weightText.size(), weight);
    if (ec != std::errc() || end != weightText.data() + weightText.size()) return false;
    // Characters counted by their lead bytes: no copy of the word for each line.
    const auto characters = static_cast<std::size_t>(
        std::count_if(word.begin(), word.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    // The byte length is stored in eight bits, hence the limit of 255.
    if (characters == 0 || characters > LongestWord || word.size() > 255) return false;
    const std::size_t readingBegin = readings_.size();
    std::size_t begin = 0;
    for (std::size_t i = 0; i < reading.size(); ++i) {
        const char c = reading[i];
        if (c >= 'a' && c <= 'z') continue;
        // A tone digit with no letters before it, or any other character, ends up as -1 like a
        // full syllable list.
        const int id = c >= '1' && c <= '5' && i > begin ? SyllableId(reading.substr(begin, i - begin)) : -1;
        if (id < 0) {
            // Takes back the readings this line has pushed; syllable ids it introduced stay
            // registered.
            readings_.resize(readingBegin);
            return false;
        }
        // Id 5 with tone 3 packs to 43; Match unpacks it as 43 / 8 = 5 and 43 % 8 = 3.
        readings_.push_back(static_cast<std::uint16_t>(id * 8 + (c - '0')));
        begin = i + 1;
    }
    // Catches letters left without a tone digit and a count that differs from the characters. An
    // empty reading fails here too, so reading.front() below is a letter.
    if (begin != reading.size() || readings_.size() - readingBegin != characters) {
        readings_.resize(readingBegin);
        return false;
    }
    const auto index = static_cast<std::uint32_t>(entries_.size());
    entries_.push_back({static_cast<std::uint32_t>(text_.size()), static_cast<std::uint32_t>(readingBegin), weight,
                        static_cast<std::uint8_t>(word.size()), static_cast<std::uint8_t>(characters)});
    text_ += word;
    if (characters == 1) characters_.emplace(word);
    buckets_[Bucket(reading.front(), characters)].push_back(index);
    return true;
}

// A whole syllable allows at most one id, and none if the table never saw it; "zh" as a beginning
// allows zhang, zhong and so on.
PhraseTable::SyllableSet PhraseTable::Allowed(const Pattern& pattern) const {
    SyllableSet allowed;
    if (pattern.complete) {
        if (const auto it = syllableIds_.find(pattern.letters); it != syllableIds_.end()) allowed.set(it->second);
        return allowed;
    }
    for (std::size_t id = 0; id < syllables_.size(); ++id)
        if (syllables_[id].starts_with(pattern.letters)) allowed.set(id);
    return allowed;
}

void PhraseTable::Match(std::span<const Pattern> patterns, std::size_t limit, std::vector<Found>& out) const {
    if (patterns.empty() || patterns.size() > LongestWord || limit == 0 || buckets_.empty()) return;
    const char first = patterns.front().letters.empty() ? '\0' : patterns.front().letters.front();
    if (first < 'a' || first > 'z') return;
    std::vector<SyllableSet> allowed;
    allowed.reserve(patterns.size());
    for (const Pattern& p : patterns) allowed.push_back(Allowed(p));
    std::size_t found = 0;
    // The bucket fixes the syllable count, so each entry here has a reading for every pattern.
    for (const std::uint32_t index : buckets_[Bucket(first, patterns.size())]) {
        const Entry& e = entries_[index];
        bool matches = true;
        for (std::size_t i = 0; i < patterns.size() && matches; ++i) {
            const std::uint16_t r = readings_[e.reading + i];
            matches = allowed[i].test(r / 8u) && (patterns[i].tone == 0 || patterns[i].tone == r % 8);
        }
        if (!matches) continue;
        // The text is a view into text_, valid only while this table lives unchanged.
        out.push_back({std::string_view(text_).substr(e.text, e.textBytes), e.weight});
        if (++found == limit) return;
    }
}

std::size_t PhraseTable::MemoryBytes() const {
    std::size_t bytes = sizeof *this + text_.capacity() + readings_.capacity() * sizeof(std::uint16_t) +
                        entries_.capacity() * sizeof(Entry);
    for (const auto& bucket : buckets_) bytes += bucket.capacity() * sizeof(std::uint32_t);
    for (const auto& s : syllables_) bytes += sizeof s + s.capacity() + 32;   // and its map node
    // Hash nodes: the key string and two pointers' worth of node and bucket.
    bytes += characters_.size() * (sizeof(std::string) + 2 * sizeof(void*));
    return bytes;
}

void PhraseTable::SetSharedSource(std::string resourcePath) { PinyinData::SourcePath<PhraseTable>() = std::move(resourcePath); }

const PhraseTable& PhraseTable::Shared() {
    return PinyinData::Shared<PhraseTable>([](const std::string& path) {
        if (!path.empty()) Log::Warning("pinyin keyboard: the phrase table {} is missing; single characters only", path);
    });
}

}  // namespace engine
