#pragma once
// PinyinComposer: the pinyin being typed on the pinyin keyboard and the candidate characters of its
// first syllable, a page at a time. Letters (v stands for ü) are split into syllables as they come
// ("nihao" is ni + hao); a digit 1..5 after a syllable gives its tone and narrows its candidates.
// Picking a candidate takes the first syllable away; the rest goes on composing. A key that cannot
// continue any syllable is refused (AddKey answers false) and nothing changes.
#include <optional>
#include <string>
#include <vector>

namespace engine {

class PinyinCandidates;

class PinyinComposer {
public:
    struct Syllable {
        std::string letters;   // lower case, ü as v
        int tone = 0;          // 0: not given
        bool complete = true;  // false for the unfinished last one ("zh" of "nizh")
        std::size_t keys = 0;  // how many typed keys it took, its tone digit included
    };

    explicit PinyinComposer(const PinyinCandidates& dictionary, std::size_t pageSize = 6)
        : dictionary_(&dictionary), pageSize_(pageSize) {}

    // Takes a letter or tone digit; false when it cannot continue what is typed (nothing changes).
    bool AddKey(char key);
    bool Backspace();          // false when nothing was being composed
    void Clear();
    bool IsComposing() const { return !keys_.empty(); }
    const std::string& Letters() const { return keys_; }   // the keys as typed, tone digits included
    const std::vector<Syllable>& Syllables() const { return syllables_; }
    std::string Display() const;   // as shown: syllables apart, v as ü, tone digits kept

    // The candidates of the first syllable.
    std::vector<std::string> PageCandidates() const;
    std::size_t CandidateCount() const { return candidates_.size(); }
    int Page() const { return page_; }
    bool HasNextPage() const { return (static_cast<std::size_t>(page_) + 1) * pageSize_ < candidates_.size(); }
    bool HasPreviousPage() const { return page_ > 0; }
    void NextPage();
    void PreviousPage();
    // The candidate at this place of the page; its syllable is taken away, the rest keeps composing.
    std::optional<std::string> Pick(std::size_t indexOnPage);

    static constexpr std::size_t MaxKeys = 40;   // enough for a long phrase typed at once

private:
    std::optional<std::vector<Syllable>> Split(const std::string& keys) const;
    bool SplitLetters(const std::string& letters, bool lastMayBeUnfinished, std::vector<Syllable>& out) const;
    void Refresh();

    const PinyinCandidates* dictionary_;
    std::size_t pageSize_;
    std::string keys_;
    std::vector<Syllable> syllables_;
    std::vector<std::string> candidates_;
    int page_ = 0;
};

}  // namespace engine
