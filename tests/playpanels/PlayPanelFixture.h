#pragma once
// PlayPanelFixture: the real managers and scenes (PlayFixture) with helpers for the panels of the
// gameplay screen: find the live panel, press a button as a tap would.
#include "game/Managers/PanelManager.h"
#include "game/Managers/UserProgressManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "play/PlayFixture.h"

namespace game {

class PlayPanelFixture : public PlayFixture {
protected:
    // Starts the main category with the tutorial already done, on the level at `index` of the category.
    GamePlayManager& StartPastTheTutorial(std::int32_t index = 0) {
        UserProgressManager::Instance()->MarkGuideCompleted();
        for (std::int32_t i = 0; i < index; ++i) UserProgressManager::Instance()->MarkLevelAsPlayed(i, "Main");
        return Start();
    }

    template <class T>
    static T* Panel() {
        return PanelManager::Instance()->GetTopPanel() ? dynamic_cast<T*>(PanelManager::Instance()->GetTopPanel()) : nullptr;
    }

    // A tap on the button: only an interactable one reacts, as under the pointer.
    static void Tap(engine::Button* button) {
        ASSERT_NE(button, nullptr);
        if (button->IsInteractable()) button->OnClick.Invoke();
    }
    void Tap(const char* path) {
        engine::GameObject* found = engine::GameObject::Find(path);
        ASSERT_NE(found, nullptr) << path;
        Tap(found->GetComponent<engine::Button>());
    }

    static engine::CanvasGroup* BottomArea() {
        return engine::GameObject::Find("Canvas/SafeArea/Board/Bottom")->GetComponent<engine::CanvasGroup>();
    }
};

}  // namespace game
