/*
 * Shows one of two fixed message pairs and pops the panel when its close button is clicked,
 * listening only between OnEnter and OnExit.
 */
#include "game/UI/Panels/WaitingNextPanel.h"

#include "game/Managers/PanelManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

// Must run before Setup and OnEnter: both silently skip a widget that is not set yet, and neither
// is repeated from here.
void WaitingNextPanel::Bind(engine::Button* close, engine::Text* text1, engine::Text* text2) {
    closeButton_ = close;
    messageText1_ = text1;
    messageText2_ = text2;
}

void WaitingNextPanel::Setup(bool isTest) {
    if (messageText1_) messageText1_->SetText(isTest ? TestMessage1 : MainMessage1);
    if (messageText2_) messageText2_->SetText(isTest ? TestMessage2 : MainMessage2);
}

void WaitingNextPanel::OnEnter() {
    BasePanel::OnEnter();
    if (closeButton_) closeSubscription_ = closeButton_->OnClick.Subscribe([this] { OnCloseButtonClick(); });
}

void WaitingNextPanel::OnExit() {
    closeSubscription_.Reset();
    BasePanel::OnExit();
}

void WaitingNextPanel::OnCloseButtonClick() {
    if (auto* panels = PanelManager::Instance()) panels->Pop();
}

}  // namespace game
