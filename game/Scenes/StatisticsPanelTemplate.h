#pragma once
// StatisticsPanelTemplate: builds the statistics panel: five figures in a row and a bar chart of
// the guesses of each win, drawn with images whose widths follow the counts.
namespace engine {
class GameObject;
}

namespace game {

class StatisticsPanel;

struct StatisticsPanelTemplate {
    static StatisticsPanel* Make(engine::GameObject* parent);
};

}  // namespace game
