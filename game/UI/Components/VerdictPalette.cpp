/*
 * Supplies verdict colours from two fixed palettes, chosen by the colour-blind setting. The
 * setting is read at each call, so colours already handed out do not follow a later switch.
 */
#include "game/UI/Components/VerdictPalette.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "game/Managers/SettingsManager.h"

namespace game {

const VerdictPalette::Colors& VerdictPalette::Standard() {
    // Built once on first use, so the returned reference stays valid and callers may keep it.
    static const Colors colors{
        {GuessResult::Correct, {0.49411765f, 0.8f, 0.5058824f, 1.0f}},       // #7ECC81
        {GuessResult::Exist, {0.92941177f, 0.5764706f, 0.40392157f, 1.0f}},  // #ED9367
        {GuessResult::Wrong, {0.5254902f, 0.5411765f, 0.5686275f, 1.0f}},    // #868A91
    };
    return colors;
}

const VerdictPalette::Colors& VerdictPalette::ColorBlind() {
    static const Colors colors{
        {GuessResult::Correct, {90 / 255.f, 170 / 255.f, 1.0f, 1.0f}},     // #5AAAFF
        {GuessResult::Exist, {1.0f, 176 / 255.f, 0.0f, 1.0f}},             // #FFB000
        {GuessResult::Wrong, {0.5254902f, 0.5411765f, 0.5686275f, 1.0f}},  // #868A91
    };
    return colors;
}

namespace {

bool ColorBlindModeOn() {
    auto* settings = SettingsManager::IsInitialized() ? SettingsManager::Instance() : nullptr;
    return settings && settings->IsColorBlindMode();
}

}  // namespace

const VerdictPalette::Colors& VerdictPalette::Current() { return ColorBlindModeOn() ? ColorBlind() : Standard(); }

std::string VerdictPalette::Markup(engine::Color color, const std::string& word) {
    // Clamping keeps each channel to two hex digits, and rounding avoids losing a step: 0.18 * 255
    // = 45.9 becomes 46, written 2e. Alpha is not written.
    const auto byte = [](float channel) { return static_cast<unsigned>(std::lround(std::clamp(channel, 0.f, 1.f) * 255)); };
    return fmt::format("<color=#{:02x}{:02x}{:02x}>{}</color>", byte(color.r), byte(color.g), byte(color.b), word);
}

// Asks the same question as Current(), so face and palette switch together.
engine::Color VerdictPalette::CurrentCorrectFace() { return ColorBlindModeOn() ? ColorBlindCorrectFace : StandardCorrectFace; }

}  // namespace game
