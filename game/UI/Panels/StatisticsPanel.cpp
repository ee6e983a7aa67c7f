/*
 * Opening fills the texts and the bar chart from the progress manager's statistics and the tables'
 * day number, then subscribes to the close button, which pops the panel. Leaving empties that
 * subscription, so each opening starts with a new one.
 */
#include "game/UI/Panels/StatisticsPanel.h"

#include <algorithm>
#include <string>

#include "game/Managers/LubanManager.h"
#include "game/Managers/PanelManager.h"
#include "game/Managers/UserProgressManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

void StatisticsPanel::OnEnter() {
    BasePanel::OnEnter();
    auto* progress = UserProgressManager::Instance();
    auto* tables = LubanManager::Instance();
    // A missing manager leaves default statistics or day 0, so the panel still opens.
    Show(progress ? progress->Statistics() : PlayStatistics{}, tables ? tables->TodayNumber() : 0);
    closeSubscription_ = parts_.closeButton->OnClick.Subscribe([] { PanelManager::Instance()->Pop(); });
}

void StatisticsPanel::OnExit() {
    BasePanel::OnExit();
    closeSubscription_ = {};
}

void StatisticsPanel::Show(const PlayStatistics& statistics, std::int32_t today) {
    parts_.playedText->SetText(std::to_string(statistics.LevelsPlayed));
    parts_.wonText->SetText(std::to_string(statistics.LevelsWon));
    parts_.winRateText->SetText(std::to_string(statistics.WinRatePercent()) + "%");
    parts_.currentStreakText->SetText(std::to_string(statistics.CurrentStreak(today)));
    parts_.bestStreakText->SetText(std::to_string(statistics.BestDailyStreak));
    std::array<std::int32_t, BarCount> counts{};
    // A win after n guesses goes in slot n - 1; the last slot holds the losses.
    for (int guesses = 1; guesses <= MaxGuesses; ++guesses)
        counts[static_cast<std::size_t>(guesses - 1)] = statistics.WinsAfter(guesses);
    counts[BarCount - 1] = statistics.Failures();
    // At least 1, so a chart with no games doesn't divide by zero.
    const std::int32_t most = std::max(1, *std::max_element(counts.begin(), counts.end()));
    for (std::size_t i = 0; i < counts.size(); ++i) {
        const float share = static_cast<float>(counts[i]) / static_cast<float>(most);
        const engine::Vector2 size = parts_.bars[i]->SizeDelta();
        // With a longest count of 5, a count of 2 gives 600 * 0.4 = 240 at the default widths; the
        // height stays.
        parts_.bars[i]->SetSizeDelta({std::max(parts_.emptyBarWidth, parts_.fullBarWidth * share), size.y});
        parts_.barCounts[i]->SetText(std::to_string(counts[i]));
    }
}

}  // namespace game
