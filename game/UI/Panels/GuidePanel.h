#pragma once
// GuidePanel: the tutorial on level 0, twelve steps over the gameplay screen. Three times the hand
// points at a mock input box, then at the mock confirm button beside the word about to be guessed;
// the confirm shows that word as a sample guess (a real history row that costs no attempt) and the message bubble explains one colour above the
// box of the new history row that shows it. The fourth guess ends at the attempts bar ("8 attempts"),
// and a last tap completes the panel with true. In the colour-blind palette the messages name its
// colours and the verdict marks.
//
//   step   1  4  7 10   hand on an input box          (tap the box: next step)
//   step   2  5  8 11   the word shown, hand on confirm (tap confirm: next step)
//   step   3  6  9 12   a guess submitted, its message (tap the background: next step;
//                                                        tap an input box: the step after next)
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/Base/BasePanelWithResult.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Subscription.h"
#include "engine/core/Vector2.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class TargetFollower;

class GuidePanel : public BasePanelWithResult<bool> {
public:
    static constexpr std::array<const char16_t*, 4> guideWords{u"没有酒了", u"没有好酒", u"好酒消失", u"好酒不见"};
    static constexpr const char* ReadingMessage =
        "读音显示为<color=#ed9367>橙色</color>，说明这个读音正确，但位置不正确，对应的字也不是这个。";
    static constexpr const char* CharacterMessage = "字显示为<color=#ed9367>橙色</color>，说明这个字在答案中出现，但位置不正确。";
    static constexpr const char* CorrectMessage = "字或读音显示为<color=#65c469>绿色</color>，说明在答案中出现，且位置也正确。";
    static constexpr const char* AttemptsMessage = "一共有 8 次尝试机会，快来挑战吧~";
    // The same three in the colour-blind palette (色弱模式), naming the marks that need no colour; the
    // colour words in the palette's own colours.
    static std::string ColorBlindReadingMessage();
    static std::string ColorBlindCharacterMessage();
    static std::string ColorBlindCorrectMessage();
    static constexpr engine::Vector2 BoxMessageOffset{0, 38};
    static constexpr std::int32_t LastStep = 12;

    // What the builder hands over, once, before the first frame.
    struct Parts {
        engine::RectTransform* msgBubble = nullptr;        // its pivot on the target; its card (first child) above the tail
        engine::RectTransform* bubbleTail = nullptr;       // points down from the card to the target
        engine::RectTransform* bubbleTailBelow = nullptr;  // points up, for a card below the target
        TargetFollower* bubbleFollower = nullptr;          // on the bubble: places it again when the screen changes
        engine::Text* msgText = nullptr;
        engine::RectTransform* hand = nullptr;
        engine::Button* backgroundClickTarget = nullptr;
        engine::Text* inputField = nullptr;  // the mock guess input: shows the word about to be submitted
        engine::Button* confirmButton = nullptr;
        std::vector<engine::Button*> inputBoxes;
        engine::RectTransform* progressTransform = nullptr;
        engine::Image* progressFill = nullptr;
        engine::CanvasGroup* inputGroup = nullptr;
        engine::Vector2 handPositionOnInputBox;
        engine::Vector2 handPositionOnConfirmButton;
    };
    void Bind(const Parts& parts) { parts_ = parts; }
    const Parts& BoundParts() const { return parts_; }

    bool DismissOnBackgroundClick() const override { return false; }
    PanelMaskType MaskType() const override { return PanelMaskType::None; }
    void OnEnter() override;
    void OnExit() override;

    void Setup(engine::GameObject* historyContent);  // the guess history's row container; step 1
    void NextStep() { SetStep(currentStep_ + 1); }
    void NextTwoSteps() { SetStep(currentStep_ + 2); }
    void SetStep(std::int32_t newStep);  // 13 or more completes the panel with true
    std::int32_t CurrentStep() const { return currentStep_; }

private:
    void OnClickBackground();
    void OnClickConfirm();
    void OnClickInputBox();
    void UpdateUI();
    void PointAtConfirmButton(const char16_t* word);
    void PointAtInputBox();
    void HideHand();
    // Puts the moving rectangle on the target's screen point, plus `offset` in its parent's units.
    static void PositionOnTarget(engine::RectTransform* movingRect, const engine::RectTransform& targetRect, engine::Vector2 offset);
    void ShowMessage(const std::string& message, engine::RectTransform* target, engine::Vector2 offset);
    void ShowMessageAboveBox(const std::string& message, std::size_t row, std::size_t box);
    void HideMessage();
    void SetInputFieldText(const char16_t* text);
    void HideInputGroup();
    void ShowInputGroup();
    void KeepBubbleOnScreen(float targetOffsetY);

    std::int32_t currentStep_ = 0;
    engine::ObjectRef<engine::GameObject> historyContentTransform_;  // the gameplay screen's, not the panel's
    std::vector<engine::Subscription> subscriptions_;
    Parts parts_;
};

}  // namespace game
