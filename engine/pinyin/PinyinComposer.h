#pragma once
// PinyinComposer: the pinyin being typed on the pinyin keyboard and its candidates, a page at a time.
// The letters (v stands for ü; lue and nue, as everyday input methods read them, for lüe and nüe)
// are read every way they split into syllables: each run of letters that
// is a syllable ("xian", "xi", "an"), a syllable with its tone digit, or letters that begin one ("zh",
// "j", "e" of "jtle"), so initials alone find words ("hjbj", "haojbj"); an apostrophe parts syllables
// ("xi'an"). Over that lattice of syllables the words of the phrase table are laid, each scored by
// how often it is used (a word with initials in place of syllables scores less); the best chain of
// words covering the whole input is the first candidate (我爱你 from 我 + 爱 + 你), then the words
// covering the whole input, then those covering the first few keys (the most first), then the
// characters of the first syllable. Picking a candidate takes the keys it covers away; the rest goes
// on composing. A key that cannot continue what is typed is refused (AddKey answers false) and
// nothing changes.
// Pages: a fixed number of candidates a page, or as many as fit a width (SetPageWidth). A page that
// begins with a common candidate ends before the first rare one (a character hardly ever used, or a
// bare radical), so rare ones never share the first page with common ones.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/pinyin/PhraseTable.h"

namespace engine {

class PinyinCandidates;
class PinyinLearning;

class PinyinComposer {
public:
    struct Syllable {
        std::string letters;   // lower case, ü as v
        int tone = 0;          // 0: not given
        bool complete = true;  // false for letters that only begin a syllable ("zh", "j" of "haoj")
        std::size_t keys = 0;  // how many typed keys it took, its tone digit or apostrophe included
        bool parted = false;   // an apostrophe follows it
    };
    struct Candidate {
        std::string text;
        std::size_t syllables = 1;  // how many syllables it covers
        bool rare = false;
        std::size_t keys = 0;  // how many typed keys it covers, from the first
    };
    using CellWidth = std::function<float(const std::string& text)>;

    // Without a phrase table (or with an empty one) the candidates are the characters of the first
    // syllable, in the dictionary's order.
    explicit PinyinComposer(const PinyinCandidates& dictionary, std::size_t pageSize = 6,
                            const PhraseTable* phrases = nullptr)
        : dictionary_(&dictionary), phrases_(phrases), pageSize_(pageSize) {}

    // Takes a letter, tone digit or apostrophe; false when it cannot continue what is typed.
    bool AddKey(char key);
    bool Backspace();  // false when nothing was being composed
    void Clear();
    bool IsComposing() const { return !keys_.empty(); }
    const std::string& Letters() const { return keys_; }  // the keys as typed
    // The syllables as the first candidate reads them (or, without words, the fewest whole syllables).
    const std::vector<Syllable>& Syllables() const { return syllables_; }
    std::string Display() const;  // as shown: syllables apart (or parted as typed), v as ü, tone digits kept

    const std::vector<Candidate>& Candidates() const { return candidates_; }
    std::vector<std::string> PageCandidates() const;
    std::size_t CandidateCount() const { return candidates_.size(); }
    // Picks are learned there, and a pick learned for exactly the letters typed comes first.
    void SetLearning(PinyinLearning* learning) { learning_ = learning; }
    // Pages hold as many candidates as fit `width`, each taking cellWidth(text); at least one.
    void SetPageWidth(float width, CellWidth cellWidth);
    int Page() const { return page_; }
    bool HasNextPage() const { return PageEnd(page_) < candidates_.size(); }
    bool HasPreviousPage() const { return page_ > 0; }
    void NextPage();
    void PreviousPage();
    // The candidate at this place of the page; the syllables it covers are taken away.
    std::optional<std::string> Pick(std::size_t indexOnPage);

    static constexpr std::size_t MaxKeys = 40;  // enough for a long phrase typed at once
    // A character whose use in the phrase table is below this is rare.
    static constexpr std::uint32_t RareWeight = 10;

private:
    // A syllable of the lattice, from key `begin` to key `end` (its tone digit or apostrophe included).
    struct Token {
        std::size_t begin = 0, end = 0;
        Syllable syllable;
    };
    // A reading of the phrase table laid over tokens from key `from` to key `to`: the words of one
    // node of the table (heaviest first).
    struct Arc {
        std::size_t from = 0, to = 0;
        std::uint32_t nodeBegin = 0, nodeEnd = 0;
        std::uint8_t depth = 0;
        std::uint8_t begun = 0;                 // syllables only begun
        std::array<std::uint16_t, 8> tokens{};  // into tokens_
    };
    struct Scored {
        double score;
        std::size_t arc;
        std::uint32_t entry;
    };

    // Every token of `keys`, the tokens beginning at key p being tokens[from[p]] to tokens[from[p + 1]].
    static bool Tokenize(const PinyinCandidates& dictionary, const std::string& keys, std::vector<Token>& tokens,
                         std::vector<std::size_t>& from);
    static bool Splits(const std::vector<Token>& tokens, std::size_t keys);
    void Refresh();
    void FindArcs(std::size_t at, PhraseTable::Node node, Arc arc);
    void DefaultSplit();
    void BestSentence();
    void AddWords();
    bool AlongBest(const Arc& arc) const;
    void AddDictionaryCharacters();
    void PutLearnedFirst();
    double Score(const Arc& arc, std::uint32_t entry, bool asCandidate) const;
    std::size_t PageEnd(int page) const;  // one past the page's last candidate
    std::size_t PageBegin(int page) const { return page == 0 ? 0 : PageEnd(page - 1); }

    const PinyinCandidates* dictionary_;
    const PhraseTable* phrases_;
    PinyinLearning* learning_ = nullptr;
    std::size_t pageSize_;
    float pageWidth_ = 0;
    CellWidth cellWidth_;
    std::string keys_;
    std::vector<Token> tokens_;
    std::vector<std::size_t> from_;
    std::vector<std::optional<PhraseTable::Codes>> codes_;  // of each token in the table
    std::vector<bool> reachesEnd_;                          // by key: some tokens lead from it to the last key
    std::vector<Arc> arcs_;                                 // by the key they start at
    std::vector<std::uint16_t> bestTokens_;                 // the best chain's tokens
    std::vector<Syllable> syllables_;
    std::vector<Candidate> candidates_;
    mutable std::vector<std::size_t> pageEnds_;  // worked out as pages are reached
    int page_ = 0;
};

}  // namespace engine
