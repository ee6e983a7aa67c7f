#include "engine/pinyin/PinyinComposer.h"

#include <algorithm>
#include <unordered_set>

#include "engine/pinyin/PhraseTable.h"
#include "engine/pinyin/PinyinCandidates.h"

namespace engine {
namespace {
constexpr std::size_t LongestSyllable = 6;   // "zhuang"
constexpr std::size_t WholeWords = 60;       // candidates of each kind, enough for many pages
constexpr std::size_t WordsPerPrefix = 20;
constexpr std::size_t Characters = 400;
bool IsToneDigit(char c) { return c >= '1' && c <= '5'; }
bool IsParting(char c) { return IsToneDigit(c) || c == '\''; }
}  // namespace

bool PinyinComposer::AddKey(char key) {
    if (key >= 'A' && key <= 'Z') key = static_cast<char>(key - 'A' + 'a');
    const bool letter = key >= 'a' && key <= 'z';
    if (!letter && !IsParting(key)) return false;
    if (keys_.size() >= MaxKeys) return false;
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

// Runs of letters end at tone digits and apostrophes; each run is split into syllables. A tone
// follows a whole syllable; an apostrophe follows letters.
std::optional<std::vector<PinyinComposer::Syllable>> PinyinComposer::Split(const std::string& keys) const {
    std::vector<Syllable> out;
    std::size_t begin = 0;
    while (begin < keys.size()) {
        std::size_t end = begin;
        while (end < keys.size() && !IsParting(keys[end])) ++end;
        const std::string run = keys.substr(begin, end - begin);
        std::vector<bool> deadEnds(run.size(), false);
        if (run.empty() || !SplitLetters(run, 0, out, deadEnds)) return std::nullopt;
        if (end < keys.size()) {
            Syllable& last = out.back();
            if (keys[end] == '\'') last.parted = true;
            else if (!last.complete) return std::nullopt;
            else last.tone = keys[end] - '0';
            ++last.keys;
            ++end;
        }
        begin = end;
    }
    return out;
}

// Whole syllables first, the longest first, then the letters that begin one, the most first, stepping
// back when the rest cannot be split ("xian" stays whole, "nihao" is ni + hao, "hjbj" four initials).
// `deadEnds` marks the places already known not to split, so a long run is split in linear time.
bool PinyinComposer::SplitLetters(const std::string& letters, std::size_t from, std::vector<Syllable>& out,
                                  std::vector<bool>& deadEnds) const {
    if (from == letters.size()) return true;
    if (deadEnds[from]) return false;
    const std::size_t longest = std::min(LongestSyllable, letters.size() - from);
    for (const bool complete : {true, false}) {
        for (std::size_t length = longest; length > 0; --length) {
            const std::string head = letters.substr(from, length);
            if (complete ? !dictionary_->IsSyllable(head) : (dictionary_->IsSyllable(head) || !dictionary_->StartsSyllable(head)))
                continue;
            out.push_back({head, 0, complete, length, false});
            if (SplitLetters(letters, from + length, out, deadEnds)) return true;
            out.pop_back();
        }
    }
    deadEnds[from] = true;
    return false;
}

std::string PinyinComposer::Display() const {
    std::string shown;
    for (std::size_t i = 0; i < syllables_.size(); ++i) {
        const Syllable& s = syllables_[i];
        if (i > 0) shown += syllables_[i - 1].parted ? '\'' : ' ';
        for (char c : s.letters) shown += c == 'v' ? std::string("ü") : std::string(1, c);
        if (s.tone != 0) shown += static_cast<char>('0' + s.tone);
    }
    if (!syllables_.empty() && syllables_.back().parted) shown += '\'';
    return shown;
}

// Words covering the first `syllables` syllables, heaviest first.
void PinyinComposer::AddWords(std::size_t syllables, std::size_t limit) {
    std::vector<PhraseTable::Pattern> patterns;
    for (std::size_t i = 0; i < syllables; ++i)
        patterns.push_back({syllables_[i].letters, syllables_[i].complete, syllables_[i].tone});
    std::vector<PhraseTable::Found> found;
    phrases_->Match(patterns, limit, found);
    for (const auto& f : found)
        candidates_.push_back({std::string(f.text), syllables, syllables == 1 && f.weight < RareWeight});
}

// The characters of the first syllable: from the phrase table, which leaves out forms not used in
// Chinese, or else from the dictionary.
void PinyinComposer::AddCharacters() {
    const Syllable& first = syllables_.front();
    if (phrases_ && phrases_->WordCount() > 0) return AddWords(1, Characters);
    if (!first.complete) return;
    for (std::string& c : dictionary_->For(first.letters, first.tone)) candidates_.push_back({std::move(c), 1, false});
}

void PinyinComposer::Refresh() {
    candidates_.clear();
    pageEnds_.clear();
    page_ = 0;
    if (syllables_.empty()) return;
    if (phrases_ && phrases_->WordCount() > 0) {
        const std::size_t longest = std::min(syllables_.size(), PhraseTable::LongestWord);
        if (longest == syllables_.size() && longest >= 2) AddWords(longest, WholeWords);
        for (std::size_t n = std::min(syllables_.size() - 1, longest); n >= 2; --n) AddWords(n, WordsPerPrefix);
    }
    AddCharacters();
    // The same word may come under two readings (and as a word and a character): the first one stays.
    std::unordered_set<std::string> seen;
    std::erase_if(candidates_, [&](const Candidate& c) { return !seen.insert(c.text).second; });
}

void PinyinComposer::SetPageWidth(float width, CellWidth cellWidth) {
    if (width == pageWidth_ && cellWidth_) return;   // the same pages: stay on this one
    pageWidth_ = width;
    cellWidth_ = std::move(cellWidth);
    pageEnds_.clear();
    page_ = 0;
}

// A page takes candidates while they fit; one that begins with a common candidate stops at a rare one.
std::size_t PinyinComposer::PageEnd(int page) const {
    while (pageEnds_.size() <= static_cast<std::size_t>(page)) {
        const std::size_t begin = pageEnds_.empty() ? 0 : pageEnds_.back();
        std::size_t end = begin;
        float used = 0;
        for (; end < candidates_.size(); ++end) {
            if (end > begin && candidates_[end].rare && !candidates_[begin].rare) break;
            if (cellWidth_) {
                used += cellWidth_(candidates_[end].text);
                if (end > begin && used > pageWidth_) break;
            } else if (end - begin >= pageSize_) {
                break;
            }
        }
        pageEnds_.push_back(end);
    }
    return pageEnds_[static_cast<std::size_t>(page)];
}

std::vector<std::string> PinyinComposer::PageCandidates() const {
    std::vector<std::string> page;
    for (std::size_t i = PageBegin(page_); i < PageEnd(page_); ++i) page.push_back(candidates_[i].text);
    return page;
}

void PinyinComposer::NextPage() {
    if (HasNextPage()) ++page_;
}

void PinyinComposer::PreviousPage() {
    if (HasPreviousPage()) --page_;
}

std::optional<std::string> PinyinComposer::Pick(std::size_t indexOnPage) {
    const std::size_t index = PageBegin(page_) + indexOnPage;
    if (index >= PageEnd(page_)) return std::nullopt;
    const Candidate picked = candidates_[index];
    std::size_t keys = 0;
    for (std::size_t i = 0; i < picked.syllables; ++i) keys += syllables_[i].keys;
    keys_.erase(0, keys);
    syllables_ = Split(keys_).value_or(std::vector<Syllable>{});
    Refresh();
    return picked.text;
}

}  // namespace engine
