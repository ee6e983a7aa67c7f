#pragma once
// PinyinCandidates: the characters of each pinyin syllable, from the pinyin dictionary (the most
// frequent character first; readings "hao3": letters and a tone digit, ü written v). Candidates come
// most common first: GB2312 level 1, then level 2, then the rest (this orders the many characters the
// dictionary has no frequency for); within a level, by the character's place in the dictionary, where
// a reading other than its first one counts as lying much further down (了 is offered first for liao,
// but 水 and 谁 come before 说 for shui).
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class PinyinDictionary;

class PinyinCandidates {
public:
    // Readings not written in full (letters and a tone digit) are left out; one warning names the
    // source, how many, and the character of the first.
    static PinyinCandidates From(const PinyinDictionary& dictionary, std::string_view sourceName);
    // The dictionary of the on-screen keyboard: the built-in text resource named by SetSharedSource,
    // shared with every other reader of that resource; empty (with an error logged) when it is
    // missing or none is named.
    static const PinyinCandidates& Shared();
    static void SetSharedSource(std::string resourcePath);

    // Characters (UTF-8) read `letters` (lower case, ü as v); with a tone 1..5 only those in that tone.
    std::vector<std::string> For(std::string_view letters, int tone = 0) const;
    // The letters as the dictionary holds them: lue and nue are lüe and nüe (there is no other
    // reading of them), so they are written with v, as a player typing them means.
    static std::string Canonical(std::string letters);
    std::size_t SyllableCount() const { return bySyllable_.size(); }
    bool IsSyllable(const std::string& letters) const { return bySyllable_.contains(letters); }
    // Some syllable begins with these letters (a whole syllable included).
    bool StartsSyllable(const std::string& letters) const { return prefixes_.contains(letters); }

private:
    struct Entry {
        std::string character;
        int tone;
        int level;  // GB2312 level
        int rank;   // place in the dictionary, scaled up for a reading other than the first
    };

    std::unordered_map<std::string, std::vector<Entry>> bySyllable_;
    std::unordered_set<std::string> prefixes_;  // every start of a syllable, the syllable included
};

}  // namespace engine
