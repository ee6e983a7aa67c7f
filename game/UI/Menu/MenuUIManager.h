#pragma once
// MenuUIManager: the title menu: the main game, the daily test, the settings panel and the two links
// (the player questionnaire and the puzzle submission page; see GlobalConfig for where they lead).
#include "engine/core/Component.h"

namespace engine {
class Button;
}

namespace game {

class MenuUIManager : public engine::Component {
public:
    engine::Button* mainGameButton = nullptr;
    engine::Button* testLevelButton = nullptr;
    engine::Button* settingsButton = nullptr;
    engine::Button* questionButton = nullptr;
    engine::Button* contributeButton = nullptr;

protected:
    void Start() override;

private:
    void OnMainGameButtonClicked();
    void OnTestLevelButtonClicked();
    void OnSettingsButtonClicked();
    void OnQuestionButtonClicked();
    void OnContributeButtonClicked();
    static bool OpenLink(const char* setting, const char* page);
};

}  // namespace game
