#pragma once
// PhraseTable: the words of the pinyin keyboard with their readings and weights, read from the phrase
// table text (one word a line, tab separated: "好久不见	hao3jiu3bu4jian4	3", ü written v), and the
// weight of each character for each of its readings (lines of one character). A word is found by
// the syllables typed for it, each given whole ("hao"), or only by its first letters ("h", "zh"),
// with or without a tone. Syllables are numbered in alphabetical order, so the syllables that begin
// with some letters are one run of numbers; words are also kept sorted by their readings (a trie laid
// out flat), so a word, and every word that begins with some readings, is found by binary search.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class PhraseTable {
public:
    struct Pattern {
        std::string letters;   // lower case, ü as v
        bool complete = true;  // false: the first letters of a syllable
        int tone = 0;          // 0: any
    };
    struct Found {
        std::string_view text;
        std::uint32_t weight;
    };
    // Readings as numbers: syllable number * 8 + tone. A run of them, inclusive.
    struct Codes {
        std::uint16_t low, high;
    };
    // A node of the trie: the words that begin with the same `depth` readings.
    struct Node {
        std::uint32_t begin, end;  // into the sorted word order
        std::uint8_t depth;
    };

    // Malformed lines are skipped; one warning names the source, how many, and the first line number.
    static PhraseTable Parse(std::string_view text, std::string_view sourceName);
    // The table of the on-screen keyboard: the built-in text resource named by SetSharedSource, read
    // once per resource folder; empty (with a warning) when it is missing.
    static const PhraseTable& Shared();
    static void SetSharedSource(std::string resourcePath);

    // Words of exactly patterns.size() syllables that match them in order, heaviest first, at most
    // `limit` of them; appended to `out`.
    void Match(std::span<const Pattern> patterns, std::size_t limit, std::vector<Found>& out) const;
    // The readings a syllable typed whole (with a tone, or any tone when 0) or only begun stands for;
    // nothing when no syllable of the table fits.
    std::optional<Codes> CodesOf(std::string_view letters, bool complete, int tone) const;
    Node Root() const { return {0, static_cast<std::uint32_t>(order_.size()), 0}; }
    // Calls visit(child) for each node one reading deeper whose last reading is within `codes`.
    template <class Visit>
    void Children(Node node, Codes codes, Visit visit) const;
    // The words whose readings are exactly the node's, heaviest first (entry numbers).
    std::span<const std::uint32_t> WordsAt(Node node) const;
    std::string_view Text(std::uint32_t entry) const {
        return std::string_view(text_).substr(entries_[entry].text, entries_[entry].textBytes);
    }
    // How often the word stands alone: the language model's count.
    std::uint32_t Weight(std::uint32_t entry) const { return entries_[entry].weight; }
    // How often it is used at all, inside longer words too (a character's fourth field): its rank
    // among the characters of a syllable.
    std::uint32_t Use(std::uint32_t entry) const { return entries_[entry].use; }
    std::size_t Syllables(std::uint32_t entry) const { return entries_[entry].syllables; }
    // ln of every weight added up: the language model's denominator.
    double LogTotalWeight() const { return logTotal_; }
    // The character has a line: it is used in Chinese (its weight may still be 0).
    bool HasCharacter(std::string_view utf8) const { return characters_.contains(std::string(utf8)); }
    std::size_t WordCount() const { return entries_.size(); }
    std::size_t MemoryBytes() const;

    static constexpr std::size_t LongestWord = 8;  // syllables

private:
    static constexpr std::size_t MaxSyllables = 512;
    struct Entry {
        std::uint32_t text;     // offset into text_
        std::uint32_t reading;  // offset into readings_
        std::uint32_t weight;
        std::uint32_t use;
        std::uint8_t textBytes;
        std::uint8_t syllables;
    };
    bool AddLine(std::string_view line);
    int SyllableId(std::string_view letters);  // -1 when there are too many
    void Index();                              // numbers the syllables alphabetically, sorts the words
    void IndexRoot();                          // rootRuns_ of the sorted words
    std::uint16_t CodeAt(std::uint32_t place, std::size_t depth) const {
        return readings_[entries_[order_[place]].reading + depth];
    }
    void Collect(Node node, std::span<const Pattern> patterns, std::vector<std::uint32_t>& out) const;

    std::string text_;                     // every word, one after another
    std::vector<std::uint16_t> readings_;  // syllable id * 8 + tone, per character
    std::vector<Entry> entries_;
    std::vector<std::uint32_t> order_;  // entries by readings, then heaviest first
    // Where the words of each first reading begin in order_, by reading number, and one past the end.
    std::vector<std::uint32_t> rootRuns_;
    double logTotal_ = 0;
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    std::unordered_map<std::string, std::uint16_t, TextHash, std::equal_to<>> syllableIds_;
    std::vector<std::string> syllables_;  // by id, alphabetical once indexed
    // The same letters packed big-endian into one number each (no syllable is longer than 8 letters,
    // as SyllableId makes sure), so sorted alike: a whole syllable found by binary search, no hashing.
    std::vector<std::uint64_t> packed_;
    std::unordered_set<std::string> characters_;  // those with a line of their own
};

template <class Visit>
void PhraseTable::Children(Node node, Codes codes, Visit visit) const {
    if (node.depth >= LongestWord) return;
    if (node.depth == 0) {  // the root: each first reading's run read from the index, not searched for
        for (std::uint32_t c = codes.low; c <= codes.high && c + 1 < rootRuns_.size(); ++c)
            if (rootRuns_[c] < rootRuns_[c + 1]) visit(Node{rootRuns_[c], rootRuns_[c + 1], 1});
        return;
    }
    const std::uint32_t first = node.begin + static_cast<std::uint32_t>(WordsAt(node).size());
    const auto code = [&](std::uint32_t place) { return CodeAt(place, node.depth); };
    std::uint32_t lo = first, hi = node.end;
    while (lo < hi) {  // the first place whose reading is at least codes.low
        const std::uint32_t mid = lo + (hi - lo) / 2;
        if (code(mid) < codes.low) lo = mid + 1;
        else hi = mid;
    }
    while (lo < node.end && code(lo) <= codes.high) {
        const std::uint16_t value = code(lo);
        // One past the last place with this reading: galloping first, as most runs are short.
        std::uint32_t known = lo, step = 1, probe = lo + 1;
        while (probe < node.end && code(probe) <= value) {
            known = probe;
            step *= 2;
            probe = known + step;
        }
        std::uint32_t a = known + 1, b = std::min(probe, node.end);
        while (a < b) {
            const std::uint32_t mid = a + (b - a) / 2;
            if (code(mid) <= value) a = mid + 1;
            else b = mid;
        }
        visit(Node{lo, a, static_cast<std::uint8_t>(node.depth + 1)});
        lo = a;
    }
}

}  // namespace engine
