#pragma once
// LevelSelectorPanelTemplate: the level selector as the editor would set it up, covering the screen:
//   LevelSelectorPanel/SafeArea/{Title, Levels/Card<n>/{Picture,LevelId,Played}, PreviousPageButton,
//   PageIndicator, NextPageButton, BackButton}
// Cards stand in a grid of two columns and three rows; Card<n> is the n-th card of the page shown.
namespace engine {
class GameObject;
}

namespace game {

class LevelCard;
class LevelSelectorPanel;

struct LevelSelectorPanelTemplate {
    static LevelSelectorPanel* Make(engine::GameObject* parent);
    static LevelCard* MakeCard(engine::GameObject* container);
};

}  // namespace game
