#pragma once
// HintPanel: uncovers the current level's answer one step at a time: one box per answer character;
// the player picks a box and submits, and the level play records the hint (first the reading, then
// the character). Where the level locks hints behind a rewarded video, the unlock button stands in
// for the submit button; a watched video unlocks the level's hints for good and spends the first
// hint at once (the video comes from the reward ad service, ADManager). The boxes outlive a closing:
// the next opening only adjusts their number.
#include <cstdint>
#include <vector>

#include "game/Base/BasePanel.h"
#include "game/Utils/CharacterWithPinyin.h"
#include "engine/core/Subscription.h"
#include "engine/core/Template.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

class HintCharBox;

class HintPanel : public BasePanel {
public:
    static constexpr const char* UnlockedMessage = "已解锁本关提示";

    // What the builder hands over, once, before the first frame.
    struct Parts {
        engine::Template<HintCharBox> characterHintBoxPrefab;
        engine::GameObject* hintBoxes = nullptr;
        engine::Button* submitButton = nullptr;
        engine::Button* unlockButton = nullptr;
        engine::Button* closeButton = nullptr;
    };
    void Bind(const Parts& parts) { parts_ = parts; }
    const Parts& BoundParts() const { return parts_; }

    // Before the panel enters: the boxes of the answer, reset, box 0 chosen; reads the lock.
    void Setup(const std::vector<CharacterWithPinyin>& characters);
    void OnEnter() override;
    void OnExit() override;

    const std::vector<HintCharBox*>& CurrentHintBoxes() const { return currentHintBoxes_; }
    std::int32_t SelectedIndex() const { return selectedIndex_; }
    bool NeedPresentAd() const { return needPresentAd_; }

private:
    void OnClose();
    void OnSubmit();
    void OnUnlock();
    void OnUnlockCompleted();
    void OnHintBoxClicked(HintCharBox* hintBox);
    void SetHintBoxCount(int count);
    void FitBoxesToRow();  // shrinks the row of boxes evenly when they are wider than it
    void UpdateUI();

    std::vector<HintCharBox*> currentHintBoxes_;
    std::int32_t selectedIndex_ = 0;
    bool needPresentAd_ = false;
    engine::Subscription submitSubscription_;
    engine::Subscription unlockSubscription_;
    engine::Subscription closeSubscription_;
    Parts parts_;
};

}  // namespace game
