#include "engine/pinyin/PinyinComposer.h"

#include <algorithm>

#include "engine/pinyin/PinyinCandidates.h"

namespace engine {
namespace {
constexpr std::size_t LongestSyllable = 6;   // "zhuang"
bool IsToneDigit(char c) { return c >= '1' && c <= '5'; }
}  // namespace

bool PinyinComposer::AddKey(char key) {
    if (key >= 'A' && key <= 'Z') key = static_cast<char>(key - 'A' + 'a');
    const bool letter = key >= 'a' && key <= 'z';
    if (!letter && !IsToneDigit(key)) return false;
    if (keys_.size() >= MaxKeys) return false;
    // A tone follows a whole syllable that has none yet.
    if (!letter && (syllables_.empty() || !syllables_.back().complete || syllables_.back().tone != 0)) return false;
    auto split = Split(keys_ + key);
    if (!split) return false;
    keys_ += key;
    syllables_ = std::move(*split);
    Refresh();
    return true;
}

bool PinyinComposer::Backspace() {
    if (!IsComposing()) return false;
    keys_.pop_back();
    syllables_ = Split(keys_).value_or(std::vector<Syllable>{});
    Refresh();
    return true;
}

void PinyinComposer::Clear() {
    keys_.clear();
    syllables_.clear();
    Refresh();
}

// Runs of letters end at tone digits; each run is split into syllables, and only the run at the end
// may finish with an unfinished syllable.
std::optional<std::vector<PinyinComposer::Syllable>> PinyinComposer::Split(const std::string& keys) const {
    std::vector<Syllable> out;
    std::size_t begin = 0;
    while (begin < keys.size()) {
        std::size_t end = begin;
        while (end < keys.size() && !IsToneDigit(keys[end])) ++end;
        const bool toned = end < keys.size();
        if (end == begin || !SplitLetters(keys.substr(begin, end - begin), !toned, out)) return std::nullopt;
        if (toned) {
            out.back().tone = keys[end] - '0';
            ++out.back().keys;
            ++end;
        }
        begin = end;
    }
    return out;
}

// The longest syllable first, stepping back when the rest cannot be split ("xian" stays whole,
// "nihao" is ni + hao).
bool PinyinComposer::SplitLetters(const std::string& letters, bool lastMayBeUnfinished, std::vector<Syllable>& out) const {
    if (letters.empty()) return true;
    for (std::size_t length = std::min(LongestSyllable, letters.size()); length > 0; --length) {
        const std::string head = letters.substr(0, length);
        if (!dictionary_->IsSyllable(head)) continue;
        out.push_back({head, 0, true, length});
        if (SplitLetters(letters.substr(length), lastMayBeUnfinished, out)) return true;
        out.pop_back();
    }
    if (lastMayBeUnfinished && dictionary_->StartsSyllable(letters)) {
        out.push_back({letters, 0, false, letters.size()});
        return true;
    }
    return false;
}

std::string PinyinComposer::Display() const {
    std::string shown;
    for (const Syllable& s : syllables_) {
        if (!shown.empty()) shown += ' ';
        for (char c : s.letters) shown += c == 'v' ? std::string("ü") : std::string(1, c);
        if (s.tone != 0) shown += static_cast<char>('0' + s.tone);
    }
    return shown;
}

// The candidates come from the first syllable alone; a source of whole phrases would be asked here.
void PinyinComposer::Refresh() {
    candidates_.clear();
    if (!syllables_.empty() && syllables_.front().complete)
        candidates_ = dictionary_->For(syllables_.front().letters, syllables_.front().tone);
    page_ = 0;
}

std::vector<std::string> PinyinComposer::PageCandidates() const {
    const std::size_t begin = static_cast<std::size_t>(page_) * pageSize_;
    if (begin >= candidates_.size()) return {};
    const std::size_t end = std::min(candidates_.size(), begin + pageSize_);
    return {candidates_.begin() + static_cast<std::ptrdiff_t>(begin), candidates_.begin() + static_cast<std::ptrdiff_t>(end)};
}

void PinyinComposer::NextPage() {
    if (HasNextPage()) ++page_;
}

void PinyinComposer::PreviousPage() {
    if (HasPreviousPage()) --page_;
}

std::optional<std::string> PinyinComposer::Pick(std::size_t indexOnPage) {
    const auto page = PageCandidates();
    if (indexOnPage >= page.size()) return std::nullopt;
    std::string picked = page[indexOnPage];
    keys_.erase(0, syllables_.front().keys);
    syllables_.erase(syllables_.begin());
    Refresh();
    return picked;
}

}  // namespace engine
