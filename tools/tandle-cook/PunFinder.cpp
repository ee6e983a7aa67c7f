/*
 * Finds emoji whose Chinese names sound like part of an expression. The constructor loads the
 * phrase table first and then builds the list of emoji names, in that order because Read takes a
 * name's readings from the phrase table before falling back on the dictionary. Propose compares an
 * expression with that list syllable by syllable, keeps the best run per name, then sorts and
 * thins out the result. Proposals point into the finder's own name list and the finder keeps a
 * reference to the dictionary, so the dictionary must outlive the finder, and the finder its
 * proposals.
 */
#include "PunFinder.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <tuple>

#include "ContentReview.h"
#include "engine/text/Utf.h"

namespace {

bool IsIdeograph(char16_t c) { return c >= 0x4E00 && c <= 0x9FA5; }

constexpr std::size_t LongestName = 3;          // characters: longer names are descriptions, not things
constexpr std::size_t MostSharingAKeyword = 2;  // emoji

// "hao3jiu3" -> {"hao3", "jiu3"}.
std::vector<std::string> SplitReadings(std::string_view joined) {
    std::vector<std::string> readings;
    std::string current;
    for (char c : joined) {
        current.push_back(c);
        // A tone digit closes a syllable. Letters left over without one are dropped, which leaves
        // fewer readings than characters, and the constructor then skips the line.
        if (c >= '1' && c <= '5') readings.push_back(std::exchange(current, {}));
    }
    return readings;
}

std::string Letters(const std::string& reading) { return reading.substr(0, reading.size() - 1); }

// Tests run from strictest to loosest, so the first hit is the strongest: hao3 with hao3 is Exact,
// hao3 with hao4 is OtherTone.
std::optional<PunFinder::Match> Compare(const std::string& a, const std::string& b) {
    if (a == b) return PunFinder::Match::Exact;
    if (Letters(a) == Letters(b)) return PunFinder::Match::OtherTone;
    if (ContentReview::SoundsAlike(a, b)) return PunFinder::Match::Near;
    return std::nullopt;
}

// CLDR names symbols too (§, ∴); a picture emoji is a sequence (a keycap 9⃣) or a pictograph.
bool IsPictureEmoji(const std::string& emoji) {
    const std::u32string sequence = engine::Utf8ToUtf32(emoji);
    // § (U+00A7) and ∴ (U+2234) lie below the limit and are refused as single code points.
    return sequence.size() > 1 || (!sequence.empty() && sequence[0] >= 0x2300);
}

}  // namespace

PunFinder::PunFinder(std::string_view phrases, const ReadingDictionary& dictionary, const EmojiNames& emojiNames)
    : dictionary_(dictionary) {
    for (std::size_t start = 0; start < phrases.size();) {
        const std::size_t end = std::min(phrases.find('\n', start), phrases.size());
        const std::string_view line = phrases.substr(start, end - start);
        start = end + 1;
        // Without a first tab, tab + 1 wraps round to 0 and the second search finds nothing
        // either; the next line skips such a line.
        const std::size_t tab = line.find('\t'), tab2 = line.find('\t', tab + 1);
        if (line.starts_with('#') || tab == std::string_view::npos || tab2 == std::string_view::npos) continue;
        Word word{engine::Utf8ToUtf16(line.substr(0, tab)), SplitReadings(line.substr(tab + 1, tab2 - tab - 1)), 0};
        // A weight that cannot be read leaves the 0 set above.
        std::from_chars(line.data() + tab2 + 1, line.data() + line.size(), word.weight);
        // Later code indexes readings by character, so a word is kept only if the counts agree.
        // The first line for a word wins over later duplicates.
        if (word.readings.size() == word.text.size()) phrases_.try_emplace(word.text, std::move(word));
    }
    // A keyword many emoji share (动物, 水果) names a kind, not the thing drawn.
    std::map<std::string, std::size_t> sharing;
    // The totals must be complete before the filter below uses them. A keyword of three emoji is
    // dropped, but an emoji's own name stays however many share it.
    for (const auto& entry : emojiNames.Entries())
        for (const auto& keyword : entry.second.keywords) ++sharing[keyword];
    for (const auto& [emoji, entry] : emojiNames.Entries())
        for (const auto& name : IsPictureEmoji(entry.emoji) ? entry.keywords : std::vector<std::string>{}) {
            if (name != entry.name && sharing[name] > MostSharingAKeyword) continue;
            const std::u16string text = engine::Utf8ToUtf16(name);
            if (text.empty() || text.size() > LongestName || !std::ranges::all_of(text, IsIdeograph)) continue;
            if (auto word = Read(text)) names_.push_back({entry.emoji, std::move(*word), name == entry.name});
        }
}

std::optional<PunFinder::Word> PunFinder::Read(std::u16string text) const {
    // The phrase table knows how a character is read within this word; the fallback below takes
    // each character's first reading and leaves the weight at 0, which ranks such a name last
    // among equals.
    if (const auto phrase = phrases_.find(text); phrase != phrases_.end()) return phrase->second;
    Word word{std::move(text), {}, 0};
    for (char16_t c : word.text) {
        const auto& readings = dictionary_.ReadingsOf(c);
        if (readings.empty()) return std::nullopt;
        word.readings.push_back(readings.front());
    }
    return word;
}

std::optional<PunFinder::Word> PunFinder::Lookup(const std::string& text) const { return Read(engine::Utf8ToUtf16(text)); }

std::vector<PunFinder::Proposal> PunFinder::Propose(const Word& expression) const {
    std::vector<Proposal> proposals;
    for (const auto& [emoji, name, primary] : names_) {
        if (name.text == expression.text) continue;
        std::optional<Proposal> best;
        for (std::size_t n = 0; n < name.text.size(); ++n)
            for (std::size_t e = 0; e < expression.text.size(); ++e)
                for (std::size_t length = 1; n + length <= name.text.size() && e + length <= expression.text.size(); ++length) {
                    const auto match = Compare(name.readings[n + length - 1], expression.readings[e + length - 1]);
                    // Every longer run from this start would contain the same failed pair, so the
                    // search moves on to the next start.
                    if (!match) break;
                    Proposal proposal{emoji, &name, primary, n, e, length, Match::Exact, {}};
                    for (std::size_t i = 0; i < length; ++i) {
                        // A run is only as good as its weakest syllable: Exact followed by
                        // OtherTone counts as OtherTone. The dereference holds because shorter
                        // runs from this start have already matched.
                        proposal.match = std::min(proposal.match, *Compare(name.readings[n + i], expression.readings[e + i]));
                        if (name.text[n + i] != expression.text[e + i]) proposal.puns.emplace_back(name.text[n + i], expression.text[e + i]);
                    }
                    // Identical characters make no pun, but a longer run may still add one that
                    // differs, so this goes on instead of stopping.
                    if (proposal.puns.empty()) continue;
                    // Quality comes before length: one Exact syllable beats two Near ones. On a
                    // tie the run found first stays.
                    if (!best || std::pair(proposal.match, proposal.length) > std::pair(best->match, best->length)) best = proposal;
                }
        if (best) proposals.push_back(std::move(*best));
    }
    std::ranges::stable_sort(proposals, [](const Proposal& a, const Proposal& b) {
        return std::tuple(a.match, a.length, a.primary, a.name->weight) > std::tuple(b.match, b.length, b.primary, b.name->weight);
    });
    // The best proposal of each emoji, and of each name (腹部 names two emoji).
    std::set<std::string> emoji;
    std::set<std::u16string> names;
    // Depends on the sort above: the list is walked from the best down, so the first sighting of
    // an emoji or a name is its strongest.
    std::erase_if(proposals, [&](const Proposal& proposal) {
        const bool newEmoji = emoji.insert(proposal.emoji).second;
        const bool newName = names.insert(proposal.name->text).second;
        return !newEmoji || !newName;
    });
    return proposals;
}

std::vector<PunFinder::Word> PunFinder::Expressions(std::size_t length) const {
    std::vector<Word> words;
    for (const auto& [text, word] : phrases_)
        if (text.size() == length && std::ranges::all_of(text, IsIdeograph)) words.push_back(word);
    // The phrase table is unordered, so equal weights are settled by the text to keep the order
    // repeatable.
    std::ranges::sort(words, [](const Word& a, const Word& b) { return std::pair(a.weight, a.text) > std::pair(b.weight, b.text); });
    return words;
}

const char* PunFinder::Describe(Match match) {
    switch (match) {
    case Match::Exact: return "same tones";
    case Match::OtherTone: return "other tone";
    default: return "near sound";
    }
}
