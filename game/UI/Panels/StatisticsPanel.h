#pragma once
// StatisticsPanel: the open save slot's statistics: levels played, won, the win rate, the current and
// best streak of days with a daily level won, and a bar chart of the guesses each win took (1 to 8)
// with the levels lost. Filled afresh each time it opens.
#include <array>

#include "game/Base/BasePanel.h"
#include "game/DataTypes/PlayStatistics.h"
#include "engine/core/Subscription.h"

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class StatisticsPanel : public BasePanel {
public:
    static constexpr int BarCount = MaxGuesses + 1;  // 1..8 and the failures

    // What the builder hands over, once, before the first frame.
    struct Parts {
        engine::Text* playedText = nullptr;
        engine::Text* wonText = nullptr;
        engine::Text* winRateText = nullptr;
        engine::Text* currentStreakText = nullptr;
        engine::Text* bestStreakText = nullptr;
        std::array<engine::RectTransform*, BarCount> bars{};  // widths follow the counts
        std::array<engine::Text*, BarCount> barCounts{};
        float fullBarWidth = 600;  // the width of the longest bar
        float emptyBarWidth = 8;   // a count of 0 still shows a sliver
        engine::Button* closeButton = nullptr;
    };
    void Bind(const Parts& parts) { parts_ = parts; }
    const Parts& BoundParts() const { return parts_; }

    void OnEnter() override;
    void OnExit() override;
    void Show(const PlayStatistics& statistics, std::int32_t today);

private:
    engine::Subscription closeSubscription_;
    Parts parts_;
};

}  // namespace game
