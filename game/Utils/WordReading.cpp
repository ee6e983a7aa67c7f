#include "game/Utils/WordReading.h"

#include <string>

#include "engine/text/Utf.h"

namespace game {

namespace {

using engine::PhraseTable;

// The reading's number in the table, looked up without building a string (the table spells ü as v);
// nothing when the table has no such syllable.
std::optional<std::uint16_t> CodeOf(const PhraseTable& table, const Pinyin& reading) {
    std::array<char, 8> letters{};
    const std::u16string& written = reading.Letters();
    if (written.empty() || written.size() > letters.size()) return std::nullopt;
    for (std::size_t i = 0; i < written.size(); ++i) {
        const char16_t letter = written[i] == u'\u00FC' ? u'v' : written[i];
        if (letter > 0x7F) return std::nullopt;
        letters[i] = static_cast<char>(letter);
    }
    const auto codes = table.CodesOf(std::string_view(letters.data(), written.size()), true, reading.ToneValue());
    return codes ? std::optional(codes->low) : std::nullopt;
}

// The number of combinations of the characters' readings, capped just above `cap`.
std::size_t Combinations(std::span<const WordReading::Readings* const> readings, std::size_t cap) {
    std::size_t count = 1;
    for (const WordReading::Readings* options : readings) {
        count *= options->size();
        if (count == 0 || count > cap) return count;
    }
    return count;
}

// One walk down the table's trie, a character a level, along each of its readings the table has;
// a branch ends where no word of the table begins with the readings chosen so far.
class Search {
public:
    Search(const PhraseTable& table, std::span<const WordReading::Readings* const> readings, std::string_view text)
        : table_(table), readings_(readings), text_(text) {}

    std::optional<WordReading::Choice> Run() {
        Walk(table_.Root(), 0);
        return best_;
    }

private:
    void Walk(PhraseTable::Node node, std::size_t depth) {
        if (depth == readings_.size()) {
            if (HoldsText(node) && (!best_ || TriedEarlier(path_, *best_))) best_ = path_;
            return;
        }
        const WordReading::Readings& options = *readings_[depth];
        for (std::size_t k = 0; k < options.size(); ++k) {
            const auto code = CodeOf(table_, *options[k]);
            if (!code) continue;
            path_[depth] = static_cast<std::uint8_t>(k);
            table_.Children(node, {*code, *code}, [&](PhraseTable::Node child) { Walk(child, depth + 1); });
        }
    }
    bool HoldsText(PhraseTable::Node node) const {
        for (const std::uint32_t entry : table_.WordsAt(node))
            if (table_.Text(entry) == text_) return true;
        return false;
    }
    // Combinations are counted with the first character's reading changing fastest.
    bool TriedEarlier(const WordReading::Choice& a, const WordReading::Choice& b) const {
        for (std::size_t i = readings_.size(); i-- > 0;)
            if (a[i] != b[i]) return a[i] < b[i];
        return false;
    }

    const PhraseTable& table_;
    std::span<const WordReading::Readings* const> readings_;
    std::string_view text_;
    WordReading::Choice path_{};
    std::optional<WordReading::Choice> best_;
};

}  // namespace

std::optional<WordReading::Choice> WordReading::Of(std::u16string_view word, std::span<const Readings* const> readings) {
    if (word.size() < 2 || word.size() > PhraseTable::LongestWord || readings.size() != word.size()) return std::nullopt;
    const std::size_t tries = Combinations(readings, MaxTries);
    if (tries == 0 || tries > MaxTries) return std::nullopt;
    thread_local std::string text;  // keeps its room from word to word
    engine::Utf16ToUtf8(word, text);
    return Search(PhraseTable::Shared(), readings, text).Run();
}

}  // namespace game
