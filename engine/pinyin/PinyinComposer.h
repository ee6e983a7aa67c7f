#pragma once
// PinyinComposer: the syllable being typed on the pinyin keyboard and its candidate characters,
// a page at a time. Letters build the syllable (v stands for ü), a digit 1..5 after them narrows
// the candidates to that tone.
#include <optional>
#include <string>
#include <vector>

namespace engine {

class PinyinCandidates;

class PinyinComposer {
public:
    explicit PinyinComposer(const PinyinCandidates& dictionary, std::size_t pageSize = 6)
        : dictionary_(&dictionary), pageSize_(pageSize) {}

    // Takes a letter or tone digit; false when the key is not part of a syllable (nothing changes).
    bool AddKey(char key);
    bool Backspace();          // false when nothing was being composed
    void Clear();
    bool IsComposing() const { return !letters_.empty(); }
    const std::string& Letters() const { return letters_; }
    std::string Display() const;   // as shown: v as ü, the tone digit kept

    std::vector<std::string> PageCandidates() const;
    std::size_t CandidateCount() const { return candidates_.size(); }
    int Page() const { return page_; }
    bool HasNextPage() const { return (static_cast<std::size_t>(page_) + 1) * pageSize_ < candidates_.size(); }
    bool HasPreviousPage() const { return page_ > 0; }
    void NextPage();
    void PreviousPage();
    // The candidate at this place of the page; composing ends when one is picked.
    std::optional<std::string> Pick(std::size_t indexOnPage);

    static constexpr std::size_t MaxLetters = 6;   // "zhuang"

private:
    void Refresh();

    const PinyinCandidates* dictionary_;
    std::size_t pageSize_;
    std::string letters_;
    int tone_ = 0;
    std::vector<std::string> candidates_;
    int page_ = 0;
};

}  // namespace engine
