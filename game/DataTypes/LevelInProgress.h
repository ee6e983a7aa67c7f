#pragma once
// LevelInProgress: the level a player has begun and not yet ended, kept in the save slot so that
// leaving it (to the menu, another level, or by quitting) and coming back shows the board as it was
// and gives back no attempt. Stored inside GameProgress, every field optional in a save: a save
// without them has no level in progress. The guesses are kept in the order they were made, joined
// by GuessSeparator (a guess holds Chinese characters only, so the separator never occurs in one).
#include <cstdint>
#include <string>
#include <vector>

namespace game {

struct LevelInProgress {
    static constexpr char GuessSeparator = ',';

    std::int32_t LevelId = -1;             // -1: no level in progress
    std::string Category;                  // the category name the level was played in
    std::string Guesses;                   // UTF-8, GuessSeparator between guesses
    std::vector<std::uint8_t> HintStates;  // one per answer character: 0, 1 or 2 (see GamePlayManager)
    std::int32_t RetryCount = 0;           // wrong guesses so far

    bool IsSet() const { return LevelId >= 0; }
    bool IsFor(std::int32_t levelId, const std::string& category) const { return IsSet() && LevelId == levelId && Category == category; }

    std::vector<std::u16string> GuessList() const;
    void SetGuesses(const std::vector<std::u16string>& guesses);

    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& visit) {
        visit("InProgressLevelId", self.LevelId);
        visit("InProgressCategory", self.Category);
        visit("InProgressGuesses", self.Guesses);
        visit("InProgressHintStates", self.HintStates);
        visit("InProgressRetryCount", self.RetryCount);
    }

    bool operator==(const LevelInProgress&) const = default;
};

}  // namespace game
