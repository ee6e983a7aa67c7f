#pragma once
// WaitingNextPanel: the notice shown when the player asks for the next level and the category has
// none left, with one text pair for the daily test category and one for the main category. Its close
// button and a background click close it, leaving the player on the finished level.
#include "game/Base/BasePanel.h"
#include "engine/core/ObjectRef.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class WaitingNextPanel : public BasePanel {
public:
    static constexpr const char* TestMessage1 = "您已通关今日测试关。";
    static constexpr const char* TestMessage2 = "测试关每日更新，欢迎择日继续参加测试，协助筛选优质题目~";
    static constexpr const char* MainMessage1 = "您已通关 demo！欢迎继续游玩测试关卡。";
    static constexpr const char* MainMessage2 =
        "正式版含 <color=#fc8453>1000+</color> 题目，将于<color=#fc8453>五一之前</color>上线 "
        "<color=#fc8453>steam 平台</color>（支持联机，无广告）及 <color=#fc8453>taptap 安卓平台</color>"
        "（仅单机，有广告）。欢迎添加愿望单，第一时间游玩正式版~";

    // The widgets the panel template made.
    void Bind(engine::Button* closeButton, engine::Text* messageText1, engine::Text* messageText2);
    void Setup(bool isTest);  // the daily test category's texts, or the main category's

    void OnEnter() override;  // listens to the close button
    void OnExit() override;   // stops listening

private:
    void OnCloseButtonClick();

    engine::ObjectRef<engine::Button> closeButton_;
    engine::ObjectRef<engine::Text> messageText1_;
    engine::ObjectRef<engine::Text> messageText2_;
    engine::Subscription closeSubscription_;
};

}  // namespace game
