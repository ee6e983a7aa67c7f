#pragma once
// PinyinLearning: what the player picked for some letters, so that it comes first the next time the
// same letters are typed. Bounded: the MaxEntries most recent picks are kept, each of at most
// MaxLetters letters and MaxTextBytes bytes. Kept as one string value ("letters<TAB>text" lines, the
// most recent first) under LearnedKey in a file of the save store: a damaged file or value, or a
// malformed line, costs what was learned there and nothing else.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class PinyinLearning {
public:
    static constexpr std::size_t MaxEntries = 500;
    static constexpr std::size_t MaxLetters = 40;
    static constexpr std::size_t MaxTextBytes = 64;
    static constexpr const char* LearnedKey = "PinyinLearned";

    static PinyinLearning Parse(std::string_view text);
    std::string Text() const;

    // Remembers the pick (letters as typed, lower case); written to the file when one is set.
    void Learn(std::string_view letters, std::string_view text);
    // The last pick for exactly these letters.
    std::optional<std::string> Preferred(std::string_view letters) const;
    std::size_t Size() const { return entries_.size(); }

    // The keyboard's copy, read from `file` of the save store (empty when it has none or it is damaged);
    // an empty name: nothing is read or written.
    static PinyinLearning& Shared();
    static void SetSharedFile(std::string file);

private:
    static bool Acceptable(std::string_view letters, std::string_view text);

    std::vector<std::pair<std::string, std::string>> entries_;  // the most recent first
    std::string file_;
};

}  // namespace engine
