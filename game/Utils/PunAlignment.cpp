/*
 * Lays a reference word against an answer by sound and writes the pairing as coloured text. Align
 * slides the word along the answer, scores each overlap with Compare and records one position per
 * answer character at the best offset; Lines turns those positions into one line each. Reference
 * characters that fall outside the answer get no position.
 */
#include "game/Utils/PunAlignment.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/text/Utf.h"

namespace game {

// A missing reading is like nothing, and a tone counts only once the letters agree.
PunAlignment::Likeness PunAlignment::Compare(const Pinyin* a, const Pinyin* b) {
    bool letters = false, tone = false;
    if (!a || !b) return Likeness::None;
    a->CompareTo(b, letters, tone);
    return letters ? (tone ? Likeness::Same : Likeness::Letters) : Likeness::None;
}

std::vector<PunAlignment::Position> PunAlignment::Align(const std::u16string& answer, const Readings& answerReadings,
                                                        const std::u16string& refWord, const Readings& refReadings) {
    // Readings may be fewer than characters; an index past the end gives null, which Compare
    // accepts.
    auto reading = [](const Readings& readings, std::size_t i) { return i < readings.size() ? readings[i].get() : nullptr; };
    // The offset of the reference word's first character among the answer's: from -(ref length - 1) to the answer's end.
    const long answerLength = static_cast<long>(answer.size()), refLength = static_cast<long>(refWord.size());
    long best = 0;
    // Below the lowest possible score, so the first offset tried is taken even if it scores 0.
    int bestScore = -1;
    // For an answer of 4 and a reference of 3, offsets run from -2 to 3, so at least one character
    // overlaps.
    for (long offset = 1 - refLength; offset < answerLength; ++offset) {
        int score = 0;
        for (long r = 0; r < refLength; ++r) {
            const long a = offset + r;
            if (a < 0 || a >= answerLength) continue;
            const Likeness like = Compare(reading(answerReadings, static_cast<std::size_t>(a)), reading(refReadings, static_cast<std::size_t>(r)));
            // Same reading 3, same letters 2, otherwise 1 if the characters are equal; two full
            // matches and one in letters alone make 8.
            score += like == Likeness::Same ? 3 : like == Likeness::Letters ? 2
                                                                            : answer[static_cast<std::size_t>(a)] == refWord[static_cast<std::size_t>(r)];
        }
        // Strictly greater, so a tie keeps the leftmost offset.
        if (score > bestScore) bestScore = score, best = offset;
    }
    std::vector<Position> positions(answer.size());
    for (std::size_t a = 0; a < answer.size(); ++a) {
        Position& p = positions[a];
        p.answerCharacter = answer[a];
        if (a < answerReadings.size()) p.answerReading = answerReadings[a];
        // The offset undone: with best = -1, answer character 0 faces reference character 1.
        const long r = static_cast<long>(a) - best;
        if (r < 0 || r >= refLength) continue;
        p.refCharacter = refWord[static_cast<std::size_t>(r)];
        if (static_cast<std::size_t>(r) < refReadings.size()) p.refReading = refReadings[static_cast<std::size_t>(r)];
        // Judged on readings alone, so equal characters without readings stay None and are drawn
        // uncoloured.
        p.likeness = Compare(p.answerReading.get(), p.refReading.get());
    }
    return positions;
}

std::string PunAlignment::Lines(const std::vector<Position>& positions, const std::string& highlight) {
    auto syllable = [](const std::shared_ptr<const Pinyin>& reading) { return reading ? engine::Utf16ToUtf8(reading->Marked()) : std::string(); };
    std::string text;
    for (const Position& p : positions) {
        if (!text.empty()) text += '\n';
        const bool shared = p.likeness != Likeness::None;
        const std::string answer = engine::Utf16ToUtf8(std::u16string(1, p.answerCharacter)) + " " + syllable(p.answerReading);
        text += shared ? fmt::format("<color={}>{}</color>", highlight, answer) : answer;
        // Zero means no reference character faces this one, so the line ends with the answer's
        // half.
        if (!p.refCharacter) continue;
        const std::string ref = engine::Utf16ToUtf8(std::u16string(1, p.refCharacter)) + " " + syllable(p.refReading);
        const char* sign = p.likeness == Likeness::Same ? "＝" : p.likeness == Likeness::Letters ? "≈"
                                                                                                 : "·";
        text += fmt::format("  {}  {}", sign, shared ? fmt::format("<color={}>{}</color>", highlight, ref) : ref);
    }
    return text;
}

}  // namespace game
