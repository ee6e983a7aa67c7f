/*
 * Converts the guesses between a list and the single joined UTF-8 string that is saved.
 */
#include "game/DataTypes/LevelInProgress.h"

#include "engine/text/Utf.h"

namespace game {

// For "A,B" the pieces start at 0 and 2, then start becomes 4 and ends the loop. An empty string
// gives no guesses.
std::vector<std::u16string> LevelInProgress::GuessList() const {
    std::vector<std::u16string> guesses;
    std::size_t start = 0;
    while (start < Guesses.size()) {
        std::size_t end = Guesses.find(GuessSeparator, start);
        if (end == std::string::npos) end = Guesses.size();
        guesses.push_back(engine::Utf8ToUtf16(Guesses.substr(start, end - start)));
        start = end + 1;
    }
    return guesses;
}

void LevelInProgress::SetGuesses(const std::vector<std::u16string>& guesses) {
    Guesses.clear();
    for (const std::u16string& guess : guesses) {
        if (!Guesses.empty()) Guesses.push_back(GuessSeparator);
        Guesses += engine::Utf16ToUtf8(guess);
    }
}

}  // namespace game
