/*
 * Keeps a date and countdown text current: Update compares the clock with the second last shown,
 * and Refresh rewrites the text.
 */
#include "game/UI/Components/DailyCountdown.h"

#include <algorithm>
#include <ctime>

#include <fmt/format.h>

#include "game/Managers/ImageLevelManager.h"
#include "game/Managers/LubanManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/LocalTime.h"
#include "engine/ui/Text.h"

namespace game {

void DailyCountdown::Start() {
    engine::Component::Start();
    auto* catalogue = ImageLevelManager::Instance();
    // A missing catalogue counts as not playing the daily category. The test is made once, at
    // Start.
    if (parts_.onlyInDailyCategory && !(catalogue && catalogue->IsTestMode())) return gameObject()->SetActive(false);
    Refresh();
}

void DailyCountdown::Update() {
    // Inequality, not "later than", so a clock set back refreshes too.
    if (std::time(nullptr) != shownAt_) Refresh();
}

void DailyCountdown::Refresh() {
    // Recorded before the early return, so missing tables are looked for again once a second, not
    // every frame.
    shownAt_ = std::time(nullptr);
    auto* tables = LubanManager::Instance();
    if (!tables || !parts_.text) return;
    parts_.text->SetText(Format(tables->Today(), SecondsToMidnight(shownAt_)));
}

std::string DailyCountdown::Format(std::chrono::year_month_day date, long secondsLeft) {
    const long left = std::clamp(secondsLeft, 0L, 24L * 3600);
    return fmt::format("{}月{}日 · 距下一批 {:02}:{:02}:{:02}", static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                       left / 3600, left / 60 % 60, left % 60);
}

long DailyCountdown::SecondsToMidnight(std::time_t now) {
    const std::tm local = engine::LocalTime::Of(now);
    // At 18:47:27 this is 86400 - 67647 = 18753, shown as 05:12:33; at midnight itself it is the
    // full 86400.
    return 24L * 3600 - (local.tm_hour * 3600L + local.tm_min * 60L + local.tm_sec);
}

}  // namespace game
