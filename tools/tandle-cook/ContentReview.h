#pragma once
// ContentReview: the authoring rules a level designer keeps beyond what the cook needs, checked by
// `tandle-cook check`:
// - every answer character has its reading given, one of the dictionary's readings of it;
// - the answer is 2 to 8 Chinese characters, and no other level has it;
// - the type label is one of TypeLabels;
// - the reference word shares a syllable (or nearly: zh/z, ch/c, sh/s, n/l, a final n or ng dropped)
//   with the answer, and the reference picture carries it as a caption;
// - the answer is not the reference word, nor written with its characters without any of them
//   standing for another (a homograph, not a pun);
// - the puzzle picture's captions write out no more than one answer character;
// - captions fit across the picture;
// - no sound pun stands in more than MostLevelsPerPun levels: a reference character standing for an
//   answer character, either in the reference word (same letters, another character) or in an
//   explanation's “谐音” pair (“鸡不可失”谐音“机不可失”: 鸡 for 机);
// - within a category no reference emoji stands for two different reference words;
// - a reference word stands in at most MostLevelsPerRefWord levels;
// - no emoji of a picture has a Chinese name that writes out the answer or a punned answer character;
// - every day of the daily rotation is varied (DailyPoolReview);
// - every level is in a category.
#include <array>
#include <string_view>

#include <cstdint>
#include <map>
#include <utility>

#include "ContentSet.h"
#include "CookDiagnostics.h"
#include "EmojiNames.h"

class ContentReview {
public:
    static constexpr std::array<std::string_view, 7> TypeLabels = {"成语", "俗语", "歇后语", "祝福语",
                                                                   "网络用语", "流行语", "词语"};
    static constexpr std::size_t ShortestAnswer = 2;
    static constexpr std::size_t LongestAnswer = 8;
    static constexpr std::size_t MostLevelsPerRefWord = 2;
    static constexpr std::size_t MostLevelsPerPun = 2;

    static void Check(const ContentSet& content, const EmojiNames& emojiNames, CookDiagnostics& diagnostics);

    // Each sound pun of the content (reference character -> answer character) with the first level
    // that uses it.
    static std::map<std::pair<char16_t, char16_t>, std::int64_t> PunsInUse(const ContentSet& content);

    // Syllables written as readings ("guan1", "gua1") that sound alike in the sense above.
    static bool SoundsAlike(std::string_view reading, std::string_view other);

private:
    static void CheckRefWordUse(const ContentSet& content, CookDiagnostics& diagnostics);
};
