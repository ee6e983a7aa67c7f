/*
 * Reads a text table of words with their readings and finds words by syllable patterns, each a
 * whole syllable or just its first letters. Parse feeds the lines to AddLine, which stores each
 * reading as syllable number * 8 + tone; Index then renumbers the syllables alphabetically and
 * sorts the words by reading. After that, words that begin with the same readings lie side by side
 * in order_, so Match can walk it like a tree, one syllable a level, through Collect. Lookups rely
 * on Index having run after the last line.
 */
#include "engine/pinyin/PhraseTable.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/pinyin/PinyinData.h"

namespace engine {

namespace {
constexpr std::size_t LongestSyllable = 8;  // letters: what one packed number holds

// Letters packed big-endian, zero-padded: packed numbers sort as the letters do.
std::uint64_t Pack(std::string_view letters) {
    // "ba" packs to 0x6261000000000000, below "bai" at 0x6261690000000000. Letters past the eighth
    // would be dropped, so callers check the length first.
    std::uint64_t packed = 0;
    for (std::size_t i = 0; i < LongestSyllable; ++i)
        packed = packed << 8 | (i < letters.size() ? static_cast<unsigned char>(letters[i]) : 0u);
    return packed;
}
}  // namespace

PhraseTable PhraseTable::Parse(std::string_view text, std::string_view sourceName) {
    PhraseTable table;
    // About 24 bytes a line, half of them the word.
    table.entries_.reserve(text.size() / 20);
    table.readings_.reserve(text.size() / 8);
    table.text_.reserve(text.size() / 2);
    PinyinData::ReadLines(text, sourceName, [&](std::string_view line) { return table.AddLine(line); });
    table.entries_.shrink_to_fit();
    table.readings_.shrink_to_fit();
    table.text_.shrink_to_fit();
    table.Index();
    return table;
}

// Puts syllables in alphabetical order, so that a prefix such as "zh" covers one unbroken range of
// numbers, then sorts the words by the new codes.
void PhraseTable::Index() {
    std::vector<std::uint16_t> byName(syllables_.size());
    for (std::size_t i = 0; i < byName.size(); ++i) byName[i] = static_cast<std::uint16_t>(i);
    std::sort(byName.begin(), byName.end(), [&](std::uint16_t a, std::uint16_t b) { return syllables_[a] < syllables_[b]; });
    // Maps old numbers to new. If "hao" was read first and "ba" second, hao goes from 0 to 1 and
    // ba from 1 to 0, so the code of hao3 goes from 0 * 8 + 3 = 3 to 1 * 8 + 3 = 11.
    std::vector<std::uint16_t> renumbered(syllables_.size());
    std::vector<std::string> sorted(syllables_.size());
    for (std::size_t i = 0; i < byName.size(); ++i) {
        renumbered[byName[i]] = static_cast<std::uint16_t>(i);
        sorted[i] = std::move(syllables_[byName[i]]);
    }
    syllables_ = std::move(sorted);
    // The map must follow the same renumbering as the readings, or SyllableId would hand out stale
    // numbers.
    for (auto& [letters, id] : syllableIds_) id = renumbered[id];
    for (std::uint16_t& r : readings_) r = static_cast<std::uint16_t>(renumbered[r / 8u] * 8u + r % 8u);
    // Sorted by the first five readings packed into one number (twelve bits each, shorter first as
    // no reading is 0), the rest compared only between words that share those.
    struct Keyed {
        std::uint64_t key;
        std::uint32_t entry;
    };
    std::vector<Keyed> keyed(entries_.size());
    // Starting at 1 keeps the logarithm finite for an empty table.
    double total = 1;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        std::uint64_t key = 0;
        // Twelve bits hold codes up to 4095, so syllable numbers up to 511. A word with codes 11
        // and 4 gets 11 << 48 | 4 << 36, with zeros in the three unused places.
        for (std::size_t k = 0; k < 5; ++k) key = key << 12 | (k < e.syllables ? readings_[e.reading + k] : 0u);
        keyed[i] = {key, static_cast<std::uint32_t>(i)};
        total += e.weight;
    }
    logTotal_ = std::log(total);
    std::sort(keyed.begin(), keyed.end(), [&](const Keyed& a, const Keyed& b) {
        if (a.key != b.key) return a.key < b.key;
        const Entry &x = entries_[a.entry], &y = entries_[b.entry];
        const auto* rx = readings_.data() + x.reading;
        const auto* ry = readings_.data() + y.reading;
        // When neither reading sorts before the other they are equal; then the heavier word comes
        // first, and equal weights keep the order of the lines.
        if (std::lexicographical_compare(rx, rx + x.syllables, ry, ry + y.syllables)) return true;
        if (std::lexicographical_compare(ry, ry + y.syllables, rx, rx + x.syllables)) return false;
        return x.weight != y.weight ? x.weight > y.weight : a.entry < b.entry;
    });
    order_.resize(keyed.size());
    for (std::size_t i = 0; i < keyed.size(); ++i) order_[i] = keyed[i].entry;
    packed_.clear();
    for (const std::string& letters : syllables_) packed_.push_back(Pack(letters));
    IndexRoot();
}

// Turns counts of words per first reading into start positions in order_. Counts 2, 0, 3 and the
// spare last 0 become 0, 2, 2, 5, so the words of code c run from rootRuns_[c] up to rootRuns_[c +
// 1]. Relies on each entry having a reading, which AddLine ensures.
void PhraseTable::IndexRoot() {
    rootRuns_.assign(syllables_.size() * 8 + 1, 0);
    for (const Entry& e : entries_) ++rootRuns_[readings_[e.reading]];
    std::uint32_t begin = 0;
    for (std::uint32_t& run : rootRuns_) begin += std::exchange(run, begin);
}

// Gives a known syllable its number and a new one the next free number; -1 when the table is full
// or the syllable is too long to pack. Numbers are provisional until Index.
int PhraseTable::SyllableId(std::string_view letters) {
    if (const auto it = syllableIds_.find(letters); it != syllableIds_.end()) return it->second;
    if (syllables_.size() >= MaxSyllables || letters.size() > LongestSyllable) return -1;
    syllableIds_.emplace(std::string(letters), static_cast<std::uint16_t>(syllables_.size()));
    syllables_.emplace_back(letters);
    return static_cast<int>(syllables_.size()) - 1;
}

// "好久不见	hao3jiu3bu4jian4	3": as many readings as characters, each letters a-z and a tone digit;
// a character may add its use inside words too ("淡	dan4	3760	40000").
bool PhraseTable::AddLine(std::string_view line) {
    const std::size_t tab1 = line.find('\t');
    // A missing first tab carries over as npos, so the one test below catches either tab missing.
    const std::size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
    if (tab2 == std::string_view::npos) return false;
    // Without a third tab this is npos, and the length computed for weightText is clamped to the
    // rest of the line.
    const std::size_t tab3 = line.find('\t', tab2 + 1);
    const std::string_view word = line.substr(0, tab1), reading = line.substr(tab1 + 1, tab2 - tab1 - 1),
                           weightText = line.substr(tab2 + 1, tab3 - tab2 - 1);
    const auto number = [](std::string_view text) -> std::optional<std::uint32_t> {
        std::uint32_t value = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole column must be digits: an empty one, a sign, trailing characters or a value
        // above 4294967295 refuse the line.
        return ec == std::errc() && end == text.data() + text.size() ? std::optional(value) : std::nullopt;
    };
    const auto weight = number(weightText);
    // Without a fourth column the use inside words equals the weight.
    const auto use = tab3 == std::string_view::npos ? weight : number(line.substr(tab3 + 1));
    if (!weight || !use) return false;
    // Characters counted by their lead bytes: no copy of the word for each line.
    const auto characters = static_cast<std::size_t>(
        std::count_if(word.begin(), word.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    // The byte length is stored in eight bits, hence 255.
    if (characters == 0 || characters > LongestWord || word.size() > 255) return false;
    const std::size_t readingBegin = readings_.size();
    std::size_t begin = 0;
    for (std::size_t i = 0; i < reading.size(); ++i) {
        const char c = reading[i];
        if (c >= 'a' && c <= 'z') continue;
        // A tone digit closes the syllable begun at begin and needs at least one letter before it.
        // In "hao3jiu3" the 3 at index 3 closes "hao", and begin moves to 4. Any other character,
        // 0 and 6 to 9 included, refuses the line.
        const int id = c >= '1' && c <= '5' && i > begin ? SyllableId(reading.substr(begin, i - begin)) : -1;
        if (id < 0) {
            // Takes back the readings this line has already added.
            readings_.resize(readingBegin);
            return false;
        }
        // Tones are 1 to 5, so a code is never 0, even for syllable 0. Index counts on this when
        // it pads short words with zeros.
        readings_.push_back(static_cast<std::uint16_t>(id * 8 + (c - '0')));
        begin = i + 1;
    }
    // Catches letters left without a tone, as in "hao3jiu", and a count of readings that differs
    // from the characters.
    if (begin != reading.size() || readings_.size() - readingBegin != characters) {
        readings_.resize(readingBegin);
        return false;
    }
    entries_.push_back({static_cast<std::uint32_t>(text_.size()), static_cast<std::uint32_t>(readingBegin), *weight, *use,
                        static_cast<std::uint8_t>(word.size()), static_cast<std::uint8_t>(characters)});
    text_ += word;
    if (characters == 1) characters_.emplace(word);
    return true;
}

// Gives the inclusive range of codes a typed syllable can stand for, or nothing if no syllable
// fits. For a complete one numbered 2, tone 0 means any tone and gives 16 to 23, while tone 3
// gives 19 alone. An incomplete one ignores the tone.
std::optional<PhraseTable::Codes> PhraseTable::CodesOf(std::string_view letters, bool complete, int tone) const {
    if (letters.empty()) return std::nullopt;
    if (complete) {
        if (letters.size() > LongestSyllable) return std::nullopt;
        const std::uint64_t key = Pack(letters);
        const auto it = std::lower_bound(packed_.begin(), packed_.end(), key);
        if (it == packed_.end() || *it != key) return std::nullopt;
        const auto base = static_cast<std::uint16_t>((it - packed_.begin()) * 8);
        return tone == 0 ? Codes{base, static_cast<std::uint16_t>(base + 7u)}
                         : Codes{static_cast<std::uint16_t>(base + tone), static_cast<std::uint16_t>(base + tone)};
    }
    // Syllables sharing a prefix are neighbours: if numbers 5 to 7 match, last stands at 8 and the
    // codes run from 40 to 63.
    const auto first = std::lower_bound(syllables_.begin(), syllables_.end(), letters);
    auto last = first;
    while (last != syllables_.end() && last->starts_with(letters)) ++last;
    if (first == last) return std::nullopt;
    return Codes{static_cast<std::uint16_t>((first - syllables_.begin()) * 8),
                 static_cast<std::uint16_t>((last - syllables_.begin()) * 8 - 1)};
}

// Words that end at this node come first in its run, as a shorter reading sorts before the longer
// ones that extend it, so the scan can stop at the first longer word.
std::span<const std::uint32_t> PhraseTable::WordsAt(Node node) const {
    std::uint32_t end = node.begin;
    while (end < node.end && entries_[order_[end]].syllables == node.depth) ++end;
    return std::span<const std::uint32_t>(order_).subspan(node.begin, end - node.begin);
}

// Uses up one pattern a level. When none is left, just the words of exactly that many syllables
// are taken; a pattern that fits no syllable ends the branch with nothing added.
void PhraseTable::Collect(Node node, std::span<const Pattern> patterns, std::vector<std::uint32_t>& out) const {
    if (patterns.empty()) {
        for (const std::uint32_t entry : WordsAt(node)) out.push_back(entry);
        return;
    }
    const auto codes = CodesOf(patterns.front().letters, patterns.front().complete, patterns.front().tone);
    if (!codes) return;
    Children(node, *codes, [&](Node child) { Collect(child, patterns.subspan(1), out); });
}

void PhraseTable::Match(std::span<const Pattern> patterns, std::size_t limit, std::vector<Found>& out) const {
    if (patterns.empty() || patterns.size() > LongestWord || limit == 0) return;
    std::vector<std::uint32_t> found;
    Collect(Root(), patterns, found);
    // Words gathered from several branches come in reading order, so they are sorted by weight
    // before the limit cuts them; equal weights keep reading order.
    std::stable_sort(found.begin(), found.end(), [&](std::uint32_t a, std::uint32_t b) { return Weight(a) > Weight(b); });
    for (std::size_t i = 0; i < found.size() && i < limit; ++i) out.push_back({Text(found[i]), Weight(found[i])});
}

// An estimate: it counts reserved capacity for the arrays and rough allowances for the hash nodes.
std::size_t PhraseTable::MemoryBytes() const {
    std::size_t bytes = sizeof *this + text_.capacity() + readings_.capacity() * sizeof(std::uint16_t) +
                        entries_.capacity() * sizeof(Entry);
    bytes += (order_.capacity() + rootRuns_.capacity()) * sizeof(std::uint32_t) + packed_.capacity() * sizeof(std::uint64_t);
    for (const auto& s : syllables_) bytes += sizeof s + s.capacity() + 32;  // and its map node
    // Hash nodes: the key string and two pointers' worth of node and bucket.
    bytes += characters_.size() * (sizeof(std::string) + 2 * sizeof(void*));
    return bytes;
}

// Called before KeyboardPreload is constructed, as its thread calls Shared.
void PhraseTable::SetSharedSource(std::string resourcePath) { PinyinData::SourcePath<PhraseTable>() = std::move(resourcePath); }

const PhraseTable& PhraseTable::Shared() {
    return PinyinData::Shared<PhraseTable>([](const std::string& path) {
        // An empty path gives no warning.
        if (!path.empty()) Log::Warning("pinyin keyboard: the phrase table {} is missing; single characters only", path);
    });
}

}  // namespace engine
