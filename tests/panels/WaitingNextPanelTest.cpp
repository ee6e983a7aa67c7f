// The end-of-content notice drawn offscreen: its texts for each category, and the two ways to close it.
#include <gtest/gtest.h>

#include "game/Managers/PanelManager.h"
#include "game/Managers/SFXManager.h"
#include "game/Scenes/PanelLayer.h"
#include "game/Scenes/WaitingNextPanelTemplate.h"
#include "engine/core/Log.h"
#include "engine/text/Utf.h"
#include "engine/ui/Text.h"
#include "render/RenderRig.h"

namespace game {
namespace {

class WaitingNextPanelTest : public ::testing::Test {
protected:
    WaitingNextPanelTest() {
        engine::Log::SetStderrEnabled(false);
        panels = PanelLayer::Build({PanelTemplate::Of<WaitingNextPanel>(&WaitingNextPanelTemplate::Make)});
        SFXManager::Instance();  // made first: it hands the panel stack its own cancel sound when made
        PanelManager::SetCancelSound([this] { ++cancelSounds; });
        rig.Frame();
    }
    ~WaitingNextPanelTest() override {
        PanelManager::SetCancelSound({});
        engine::Log::SetStderrEnabled(true);
    }

    void Open(bool isTest) {
        panels->Push<WaitingNextPanel>([isTest](WaitingNextPanel& panel) { panel.Setup(isTest); });
        rig.Frame();
    }
    std::string TextOf(const char* path) const {
        return panels->gameObject()->FindChild(path)->GetComponent<engine::Text>()->GetText();
    }
    void Click(engine::Vector2 at) {
        rig.ui.PointerDown(at);
        rig.ui.PointerUp(at);
    }
    void Click(const char* path) {
        Click(engine::RectTransform::Of(panels->gameObject()->FindChild(path))->WorldRect().Center());
    }

    RenderRig rig;
    PanelManager* panels = nullptr;
    int cancelSounds = 0;
};

TEST_F(WaitingNextPanelTest, EachCategoryHasItsOwnNotice) {
    Open(true);
    EXPECT_EQ(TextOf("WaitingNextPanel/Card/Message1"), "您已通关今日测试关。");
    EXPECT_EQ(TextOf("WaitingNextPanel/Card/Message2"), WaitingNextPanel::TestMessage2);
    panels->Pop();
    Open(false);
    rig.SavePng("waiting-next-main.png");
    EXPECT_EQ(TextOf("WaitingNextPanel/Card/Message1"), "您已通关 demo！欢迎继续游玩测试关卡。");
    EXPECT_EQ(TextOf("WaitingNextPanel/Card/Message2"), WaitingNextPanel::MainMessage2);
    // The coloured release notice is drawn as rich text: the mark-up itself is not shown.
    auto* message2 = panels->gameObject()->FindChild("WaitingNextPanel/Card/Message2")->GetComponent<engine::Text>();
    EXPECT_TRUE(message2->RichText());
    EXPECT_LT(message2->CharacterCount(), static_cast<int>(engine::Utf8ToUtf16(WaitingNextPanel::MainMessage2).size()) - 60);
}

TEST_F(WaitingNextPanelTest, TheCloseButtonAndABackgroundClickCloseIt) {
    struct Case {
        const char* target;  // what is clicked: the close button, or the mask at a corner of the screen
        int sounds;          // the panel stack's cancel sounds (the close button plays its own click)
    };
    for (const Case& c : {Case{"WaitingNextPanel/Card/CloseButton", 0}, Case{"", 1}}) {
        cancelSounds = 0;
        Open(false);
        Click("WaitingNextPanel/Card/Message1");  // the card itself does not dismiss
        ASSERT_TRUE(panels->IsAnyPanelOpen());
        if (*c.target) Click(c.target);
        else Click(engine::Vector2{10, 10});
        EXPECT_FALSE(panels->IsAnyPanelOpen()) << c.target;
        EXPECT_EQ(cancelSounds, c.sounds) << c.target;
        rig.Frame();
    }
    // Closed, it listens to its button no more.
    Click("WaitingNextPanel/Card/CloseButton");
    EXPECT_FALSE(panels->IsAnyPanelOpen());
}

}  // namespace
}  // namespace game
