#pragma once
// PinyinComposer: the pinyin being typed on the pinyin keyboard and its candidates, a page at a time.
// Letters (v stands for ü) are split into syllables as they come, the longest syllable first
// ("xian" is one syllable; an apostrophe parts them: "xi'an"); letters that begin a syllable without
// finishing it stand for any syllable they begin, so initials alone find words ("hjbj", "haojbj").
// A digit 1..5 after a whole syllable gives its tone and narrows the candidates.
// Candidates come best first: words that cover every syllable, words that cover the first few (the
// most first), then the characters of the first syllable. Picking a candidate takes the syllables it
// covers away; the rest goes on composing. A key that cannot continue what is typed is refused
// (AddKey answers false) and nothing changes.
// Pages: a fixed number of candidates a page, or as many as fit a width (SetPageWidth). A page that
// begins with a common candidate ends before the first rare one (a character hardly ever used, or a
// bare radical), so rare ones never share the first page with common ones.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class PinyinCandidates;
class PhraseTable;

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
        std::size_t syllables = 1;   // how many of the syllables it covers
        bool rare = false;
    };
    using CellWidth = std::function<float(const std::string& text)>;

    // Without a phrase table (or with an empty one) the candidates are the characters of the first
    // syllable, in the dictionary's order.
    explicit PinyinComposer(const PinyinCandidates& dictionary, std::size_t pageSize = 6,
                            const PhraseTable* phrases = nullptr)
        : dictionary_(&dictionary), phrases_(phrases), pageSize_(pageSize) {}

    // Takes a letter, tone digit or apostrophe; false when it cannot continue what is typed.
    bool AddKey(char key);
    bool Backspace();          // false when nothing was being composed
    void Clear();
    bool IsComposing() const { return !keys_.empty(); }
    const std::string& Letters() const { return keys_; }   // the keys as typed
    const std::vector<Syllable>& Syllables() const { return syllables_; }
    std::string Display() const;   // as shown: syllables apart (or parted as typed), v as ü, tone digits kept

    const std::vector<Candidate>& Candidates() const { return candidates_; }
    std::vector<std::string> PageCandidates() const;
    std::size_t CandidateCount() const { return candidates_.size(); }
    // Pages hold as many candidates as fit `width`, each taking cellWidth(text); at least one.
    void SetPageWidth(float width, CellWidth cellWidth);
    int Page() const { return page_; }
    bool HasNextPage() const { return PageEnd(page_) < candidates_.size(); }
    bool HasPreviousPage() const { return page_ > 0; }
    void NextPage();
    void PreviousPage();
    // The candidate at this place of the page; the syllables it covers are taken away.
    std::optional<std::string> Pick(std::size_t indexOnPage);

    static constexpr std::size_t MaxKeys = 40;   // enough for a long phrase typed at once
    // A character whose weight in the phrase table is below this is rare.
    static constexpr std::uint32_t RareWeight = 10;

private:
    std::optional<std::vector<Syllable>> Split(const std::string& keys) const;
    bool SplitLetters(const std::string& letters, std::size_t from, std::vector<Syllable>& out,
                      std::vector<bool>& deadEnds) const;
    void Refresh();
    void AddWords(std::size_t syllables, std::size_t limit);
    void AddCharacters();
    std::size_t PageEnd(int page) const;   // one past the page's last candidate
    std::size_t PageBegin(int page) const { return page == 0 ? 0 : PageEnd(page - 1); }

    const PinyinCandidates* dictionary_;
    const PhraseTable* phrases_;
    std::size_t pageSize_;
    float pageWidth_ = 0;
    CellWidth cellWidth_;
    std::string keys_;
    std::vector<Syllable> syllables_;
    std::vector<Candidate> candidates_;
    mutable std::vector<std::size_t> pageEnds_;   // worked out as pages are reached
    int page_ = 0;
};

}  // namespace engine
