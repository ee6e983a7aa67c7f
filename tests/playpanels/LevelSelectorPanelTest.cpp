// The level selector on the real gameplay scene, opened from the settings panel: it starts on the
// current level's page, pages of six with the played levels marked, arrows that stop at the ends, and
// a chosen card that plays its level in place and closes every panel.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/DataTypes/ImageLevelCategory.h"
#include "game/DataTypes/ImageLevelData.h"
#include "game/Managers/ImageLevelManager.h"
#include "game/UI/Components/LevelCard.h"
#include "game/UI/Panels/LevelSelectorPanel.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "playpanels/PlayPanelFixture.h"

namespace game {
namespace {

class LevelSelectorPanelTest : public PlayPanelFixture {
protected:
    LevelSelectorPanel& Open() {
        Tap("Canvas/SafeArea/Board/HUD/SettingsButton");
        Frames(1);  // the settings panel's menu section is wired on its first frame
        Tap("Panels/SettingPanel/Card/Menu/SelectLevelButton");
        LevelSelectorPanel* panel = Panel<LevelSelectorPanel>();
        if (!panel) throw std::runtime_error("no level selector");
        return *panel;
    }
    // The cards shown (those of an earlier page are already out of the layout, gone at the frame's end).
    static std::vector<LevelCard*> Cards(LevelSelectorPanel& panel) {
        std::vector<LevelCard*> cards;
        for (std::size_t i = 0; i < panel.BoundParts().levelListContainer->ChildCount(); ++i)
            if (engine::GameObject* card = panel.BoundParts().levelListContainer->Child(i); card->ActiveSelf()) cards.push_back(card->GetComponent<LevelCard>());
        return cards;
    }
    static std::vector<std::string> Numbers(LevelSelectorPanel& panel) {
        std::vector<std::string> numbers;
        for (LevelCard* card : Cards(panel)) numbers.push_back(card->BoundParts().levelIdText->GetText());
        return numbers;
    }
};

TEST_F(LevelSelectorPanelTest, ItOpensOnTheCurrentLevelsPageAndMarksThePlayedLevels) {
    StartPastTheTutorial(8);  // levels 0 to 7 played
    LevelSelectorPanel& panel = Open();
    EXPECT_EQ(panel.BoundParts().pageIndicatorText->GetText(), "2/5");
    EXPECT_EQ(Numbers(panel), (std::vector<std::string>{"关卡6", "关卡7", "关卡8", "关卡9", "关卡10", "关卡11"}));
    const auto cards = Cards(panel);
    // The page starts its pictures' loads; each card shows its picture once its load is done.
    EXPECT_TRUE(FramesUntil([&] {
        return std::all_of(cards.begin(), cards.end(), [](LevelCard* card) { return card->BoundParts().levelImage->Sprite() != nullptr; });
    }));
    for (std::size_t i = 0; i < cards.size(); ++i) {
        EXPECT_EQ(cards[i]->BoundParts().playedMark->ActiveSelf(), i < 2) << i;
        EXPECT_NE(cards[i]->BoundParts().levelImage->Sprite(), nullptr) << i;
    }
}

TEST_F(LevelSelectorPanelTest, TheArrowsPageThroughTheCategoryAndStopAtItsEnds) {
    StartPastTheTutorial();
    LevelSelectorPanel& panel = Open();
    EXPECT_EQ(panel.BoundParts().pageIndicatorText->GetText(), "1/5");
    EXPECT_FALSE(panel.BoundParts().previousPageButton->Interactable());
    EXPECT_TRUE(panel.BoundParts().nextPageButton->Interactable());
    for (int page = 2; page <= 5; ++page) Tap(panel.BoundParts().nextPageButton);
    EXPECT_EQ(panel.BoundParts().pageIndicatorText->GetText(), "5/5");
    EXPECT_EQ(Numbers(panel), (std::vector<std::string>{"关卡24"}));  // 25 levels: one on the last page
    EXPECT_FALSE(panel.BoundParts().nextPageButton->Interactable());
    panel.BoundParts().nextPageButton->OnClick.Invoke();  // even pressed, it stays on the last page
    EXPECT_EQ(panel.CurrentPageIndex(), 4);
    Tap(panel.BoundParts().previousPageButton);
    EXPECT_EQ(panel.BoundParts().pageIndicatorText->GetText(), "4/5");
    EXPECT_EQ(Cards(panel).size(), 6u);
    Frames(1);
    EXPECT_EQ(panel.BoundParts().levelListContainer->ChildCount(), 6u);  // the old cards are gone
}

TEST_F(LevelSelectorPanelTest, AChosenCardPlaysItsLevelAndTheBackButtonLeavesTheLevelAsItWas) {
    GamePlayManager& play = StartPastTheTutorial();
    ASSERT_TRUE(Guess(play, u"一二三四"));
    LevelSelectorPanel& panel = Open();
    Tap(panel.BoundParts().nextPageButton);
    Frames(1);                                      // new cards listen from their first frame
    Tap(Cards(panel)[3]->BoundParts().cardButton);  // level 9
    EXPECT_EQ(ImageLevelManager::Instance()->CurrentLevel()->Id(), 9);
    EXPECT_EQ(play.RetryCount(), 0);
    EXPECT_EQ(play.State(), GameState::Playing);
    EXPECT_FALSE(PanelManager::Instance()->IsAnyPanelOpen());
    Frames(1);
    EXPECT_EQ(engine::GameObject::Find("Canvas/SafeArea/Board/HUD/LevelInfo/LevelId")->GetComponent<engine::Text>()->GetText(), "ID  9");

    Open();
    EXPECT_EQ(panel.BoundParts().pageIndicatorText->GetText(), "2/5");
    Tap(panel.BoundParts().backButton);
    EXPECT_FALSE(PanelManager::Instance()->IsAnyPanelOpen());
    EXPECT_EQ(ImageLevelManager::Instance()->CurrentLevel()->Id(), 9);
}

TEST_F(LevelSelectorPanelTest, AnEmptyCategoryShowsNoPageAndSaysWhy) {
    StartPastTheTutorial();
    ImageLevelManager::Instance()->ResourceManager().SetCategory(std::make_shared<ImageLevelCategory>());
    log.Clear();
    LevelSelectorPanel& panel = Open();
    EXPECT_EQ(panel.BoundParts().pageIndicatorText->GetText(), "1/0");
    EXPECT_FALSE(panel.BoundParts().previousPageButton->Interactable());
    EXPECT_FALSE(panel.BoundParts().nextPageButton->Interactable());
    const auto errors = log.Texts(engine::LogLevel::Error);
    EXPECT_EQ(std::count(errors.begin(), errors.end(), "Failed to get level data for page index 0"), 1);
}

}  // namespace
}  // namespace game
