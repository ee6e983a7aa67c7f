#include "engine/pinyin/PinyinComposer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>

#include "engine/pinyin/PinyinCandidates.h"
#include "engine/pinyin/PinyinLearning.h"

namespace engine {
namespace {
constexpr std::size_t LongestSyllable = 6;  // "zhuang"
constexpr std::size_t WholeWords = 60;      // candidates of each kind, enough for many pages
constexpr std::size_t WordsPerPrefix = 20;
constexpr std::size_t Characters = 400;
// What a syllable given only by its first letters costs a word, in natural log units of its use: a
// word read from whole syllables beats one read from initials unless the latter is some 20 times
// as common.
constexpr double BegunCost = 3.0;
// What each word of a chain costs, in the same units: a word of the table beats two that read the same
// unless they are together some 400 times as likely (年糕 over 年 + 高).
constexpr double WordCost = 6.0;
constexpr double Unreached = -std::numeric_limits<double>::infinity();
bool IsToneDigit(char c) { return c >= '1' && c <= '5'; }
bool IsLetter(char c) { return c >= 'a' && c <= 'z'; }
}  // namespace

bool PinyinComposer::AddKey(char key) {
    if (key >= 'A' && key <= 'Z') key = static_cast<char>(key - 'A' + 'a');
    if (!IsLetter(key) && !IsToneDigit(key) && key != '\'') return false;
    if (keys_.size() >= MaxKeys) return false;
    std::vector<Token> tokens;
    std::vector<std::size_t> from;
    if (!Tokenize(*dictionary_, keys_ + key, tokens, from)) return false;
    keys_ += key;
    Refresh();
    return true;
}

bool PinyinComposer::Backspace() {
    if (!IsComposing()) return false;
    keys_.pop_back();
    Refresh();
    return true;
}

void PinyinComposer::Clear() {
    keys_.clear();
    Refresh();
}

// At each letter, every run of letters that is a syllable or begins one: a whole syllable may take
// the tone digit after it; letters that only begin a syllable are a token when they are an initial
// (one letter, as "e" of "jtle", or zh, ch, sh), or, last before the end or an apostrophe, no whole
// syllable ("zho"); an apostrophe after letters ends their token.
bool PinyinComposer::Tokenize(const PinyinCandidates& dictionary, const std::string& keys, std::vector<Token>& tokens,
                              std::vector<std::size_t>& from) {
    tokens.clear();
    from.assign(keys.size() + 1, 0);
    for (std::size_t p = 0; p < keys.size(); ++p) {
        from[p] = tokens.size();
        for (std::size_t length = 1; length <= LongestSyllable && p + length <= keys.size(); ++length) {
            const std::size_t q = p + length;
            if (!IsLetter(keys[q - 1])) break;
            const std::string letters = PinyinCandidates::Canonical(keys.substr(p, length));
            if (!dictionary.StartsSyllable(letters)) break;
            const bool complete = dictionary.IsSyllable(letters);
            const char next = q < keys.size() ? keys[q] : '\0';
            if (IsToneDigit(next)) {
                if (complete) tokens.push_back({p, q + 1, {letters, next - '0', true, length + 1, false}});
                continue;
            }
            const bool parted = next == '\'';
            const std::size_t end = parted ? q + 1 : q;
            if (complete) tokens.push_back({p, end, {letters, 0, true, end - p, parted}});
            const bool initial = length == 1 || letters == "zh" || letters == "ch" || letters == "sh";
            const bool lastOfRun = next == '\0' || parted;
            if (initial || (!complete && lastOfRun)) tokens.push_back({p, end, {letters, 0, false, end - p, parted}});
        }
    }
    from[keys.size()] = tokens.size();
    return Splits(tokens, keys.size());
}

bool PinyinComposer::Splits(const std::vector<Token>& tokens, std::size_t keys) {
    std::vector<bool> reached(keys + 1, false);
    reached[0] = true;
    for (const Token& t : tokens)  // in the order of their first key
        if (reached[t.begin]) reached[t.end] = true;
    return keys > 0 && reached[keys];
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

// A candidate is scored by how often it is used (a character by its use in general, so 现 and 先 come
// before rarer characters); a word of a chain by how often it stands alone, or a character by its use
// where that is more (the word list, from news, has 把 far above 吧), less the cost of one more word.
double PinyinComposer::Score(const Arc& arc, std::uint32_t entry, bool asCandidate) const {
    if (asCandidate) return std::log(phrases_->Use(entry) + 1.0) - phrases_->LogTotalWeight() - BegunCost * arc.begun;
    const double count = std::max(phrases_->Weight(entry), phrases_->Use(entry));
    return std::log(count + 1.0) - phrases_->LogTotalWeight() - BegunCost * arc.begun - WordCost;
}

// Every word of the table laid over the tokens from key `at` on (arc: what lies before), walking the
// table's trie along them.
void PinyinComposer::FindArcs(std::size_t at, PhraseTable::Node node, Arc arc) {
    for (std::size_t t = from_[at]; t < from_[at + 1]; ++t) {
        const Token& token = tokens_[t];
        const auto& codes = codes_[t];
        if (!reachesEnd_[token.end] || !codes) continue;
        Arc next = arc;
        next.tokens[arc.depth] = static_cast<std::uint16_t>(t);
        next.depth = static_cast<std::uint8_t>(arc.depth + 1);
        next.begun = static_cast<std::uint8_t>(arc.begun + (token.syllable.complete ? 0 : 1));
        next.to = token.end;
        phrases_->Children(node, *codes, [&](PhraseTable::Node child) {
            next.nodeBegin = child.begin;
            next.nodeEnd = child.end;
            if (!phrases_->WordsAt(child).empty()) arcs_.push_back(next);
            if (token.end < keys_.size()) FindArcs(token.end, child, next);
        });
    }
}

void PinyinComposer::Refresh() {
    candidates_.clear();
    pageEnds_.clear();
    page_ = 0;
    syllables_.clear();
    bestTokens_.clear();
    arcs_.clear();
    tokens_.clear();
    if (keys_.empty()) return;
    Tokenize(*dictionary_, keys_, tokens_, from_);
    reachesEnd_.assign(keys_.size() + 1, false);
    reachesEnd_[keys_.size()] = true;
    for (auto t = tokens_.rbegin(); t != tokens_.rend(); ++t)
        if (reachesEnd_[t->end]) reachesEnd_[t->begin] = true;
    const bool words = phrases_ && phrases_->WordCount() > 0;
    if (words) {
        codes_.clear();
        for (const Token& t : tokens_) codes_.push_back(phrases_->CodesOf(t.syllable.letters, t.syllable.complete, t.syllable.tone));
        std::vector<bool> reached(keys_.size() + 1, false);
        reached[0] = true;
        for (const Token& t : tokens_)
            if (reached[t.begin]) reached[t.end] = true;
        for (std::size_t start = 0; start < keys_.size(); ++start) {
            if (!reached[start] || !reachesEnd_[start]) continue;
            Arc arc;
            arc.from = start;
            FindArcs(start, phrases_->Root(), arc);
        }
        BestSentence();
        AddWords();
    }
    if (syllables_.empty()) DefaultSplit();
    if (!words) AddDictionaryCharacters();
    // The same word may come under two readings (and as a word and a character): the first one stays;
    // rare characters go last.
    std::unordered_set<std::string> seen;
    std::erase_if(candidates_, [&](const Candidate& c) { return !seen.insert(c.text).second; });
    std::stable_partition(candidates_.begin(), candidates_.end(), [](const Candidate& c) { return !c.rare; });
    PutLearnedFirst();
}

// The pick learned for these very letters, when it is a candidate for all of them.
void PinyinComposer::PutLearnedFirst() {
    const auto learned = learning_ ? learning_->Preferred(keys_) : std::nullopt;
    if (!learned) return;
    const auto it = std::find_if(candidates_.begin(), candidates_.end(),
                                 [&](const Candidate& c) { return c.text == *learned && c.keys == keys_.size(); });
    if (it != candidates_.end()) std::rotate(candidates_.begin(), it, it + 1);
}

// The chain of words over the whole input that is most likely (the product of the words' shares of
// all use, less what initials cost); when it has two words or more it is the first candidate.
void PinyinComposer::BestSentence() {
    const std::size_t n = keys_.size();
    std::vector<double> best(n + 1, Unreached);
    std::vector<std::size_t> back(n + 1, 0);
    best[0] = 0;
    for (std::size_t i = 0; i < arcs_.size(); ++i) {
        const Arc& arc = arcs_[i];
        if (best[arc.from] == Unreached) continue;
        const PhraseTable::Node node{arc.nodeBegin, arc.nodeEnd, arc.depth};
        const double score = best[arc.from] + Score(arc, phrases_->WordsAt(node).front(), false);
        if (score > best[arc.to]) {
            best[arc.to] = score;
            back[arc.to] = i;
        }
    }
    if (best[n] == Unreached) return;
    std::vector<const Arc*> chain;
    for (std::size_t at = n; at > 0; at = arcs_[back[at]].from) chain.push_back(&arcs_[back[at]]);
    std::reverse(chain.begin(), chain.end());
    Candidate sentence{"", 0, false, n};
    for (const Arc* arc : chain) {
        sentence.text += phrases_->Text(phrases_->WordsAt({arc->nodeBegin, arc->nodeEnd, arc->depth}).front());
        sentence.syllables += arc->depth;
        for (std::size_t i = 0; i < arc->depth; ++i) {
            bestTokens_.push_back(arc->tokens[i]);
            syllables_.push_back(tokens_[arc->tokens[i]].syllable);
        }
    }
    if (chain.size() > 1) candidates_.push_back(std::move(sentence));
}

// The words over the whole input, best first; then those over the first syllables of the best chain,
// the most first; then the characters of its first syllable.
void PinyinComposer::AddWords() {
    std::vector<Scored> whole, words, characters;
    for (std::size_t i = 0; i < arcs_.size() && arcs_[i].from == 0; ++i) {
        const Arc& arc = arcs_[i];
        const bool all = arc.to == keys_.size();
        if (!all && !AlongBest(arc)) continue;
        const std::size_t limit = arc.depth == 1 ? Characters : all ? WholeWords
                                                                    : WordsPerPrefix;
        auto& into = all ? whole : arc.depth == 1 ? characters
                                                  : words;
        const auto found = phrases_->WordsAt({arc.nodeBegin, arc.nodeEnd, arc.depth});
        for (std::size_t k = 0; k < found.size() && k < limit; ++k) into.push_back({Score(arc, found[k], true), i, found[k]});
    }
    // Over the whole input, readings of whole syllables first ("le": 了 乐 before 绿萼 of l + e).
    const auto better = [&](const Scored& a, const Scored& b) {
        const bool wholeA = arcs_[a.arc].begun == 0, wholeB = arcs_[b.arc].begun == 0;
        return wholeA != wholeB ? wholeA : a.score > b.score;
    };
    const auto longerThenBetter = [&](const Scored& a, const Scored& b) {
        return arcs_[a.arc].to != arcs_[b.arc].to ? arcs_[a.arc].to > arcs_[b.arc].to : a.score > b.score;
    };
    std::stable_sort(whole.begin(), whole.end(), better);
    std::stable_sort(words.begin(), words.end(), longerThenBetter);
    std::stable_sort(characters.begin(), characters.end(), longerThenBetter);
    for (const auto* list : {&whole, &words, &characters})
        for (const Scored& s : *list) {
            const Arc& arc = arcs_[s.arc];
            const bool rare = arc.depth == 1 && phrases_->Use(s.entry) < RareWeight;
            candidates_.push_back({std::string(phrases_->Text(s.entry)), arc.depth, rare, arc.to});
        }
}

// The arc reads the first syllables as the best chain does (any arc, when there is no chain).
bool PinyinComposer::AlongBest(const Arc& arc) const {
    if (bestTokens_.empty()) return true;
    return arc.depth <= bestTokens_.size() && std::equal(arc.tokens.begin(), arc.tokens.begin() + arc.depth, bestTokens_.begin());
}

// Without words: the fewest tokens, whole syllables rather than begun ones.
void PinyinComposer::DefaultSplit() {
    const std::size_t n = keys_.size();
    std::vector<double> cost(n + 1, std::numeric_limits<double>::infinity());
    std::vector<std::size_t> back(n + 1, 0);
    cost[0] = 0;
    for (std::size_t t = 0; t < tokens_.size(); ++t) {
        const Token& token = tokens_[t];
        const double c = cost[token.begin] + (token.syllable.complete ? 1.0 : 2.5);
        if (c < cost[token.end]) {
            cost[token.end] = c;
            back[token.end] = t;
        }
    }
    if (!std::isfinite(cost[n])) return;
    for (std::size_t at = n; at > 0; at = tokens_[back[at]].begin) syllables_.push_back(tokens_[back[at]].syllable);
    std::reverse(syllables_.begin(), syllables_.end());
}

// The characters of the first syllable in the dictionary's order.
void PinyinComposer::AddDictionaryCharacters() {
    if (syllables_.empty() || !syllables_.front().complete) return;
    const Syllable& first = syllables_.front();
    for (std::string& c : dictionary_->For(first.letters, first.tone)) candidates_.push_back({std::move(c), 1, false, first.keys});
}

void PinyinComposer::SetPageWidth(float width, CellWidth cellWidth) {
    if (width == pageWidth_ && cellWidth_) return;  // the same pages: stay on this one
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
    if (learning_) learning_->Learn(keys_.substr(0, picked.keys), picked.text);
    keys_.erase(0, picked.keys);
    Refresh();
    return picked.text;
}

}  // namespace engine
