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
    // What the builder hands over, once, before the first frame.
    struct Parts {
        engine::Button* mainGameButton = nullptr;
        engine::Button* testLevelButton = nullptr;
        engine::Button* settingsButton = nullptr;
        engine::Button* questionButton = nullptr;
        engine::Button* contributeButton = nullptr;
    };
    void Bind(const Parts& parts) { parts_ = parts; }
    const Parts& BoundParts() const { return parts_; }

protected:
    void Start() override;

private:
    void OnMainGameButtonClicked();
    void OnTestLevelButtonClicked();
    void OnSettingsButtonClicked();
    void OnQuestionButtonClicked();
    void OnContributeButtonClicked();
    static bool OpenLink(const char* setting, const char* page);
    Parts parts_;
};

}  // namespace game
