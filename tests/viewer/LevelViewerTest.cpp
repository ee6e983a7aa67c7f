// The level viewer on the null host: what it shows of the catalogue's current level, stepping and
// switching through the buttons, and what it leaves behind when the scene closes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/DataTypes/GameProgress.h"
#include "game/Managers/UserProgressManager.h"
#include "game/Scenes/SceneLayout.h"
#include "game/Scenes/ViewerPalette.h"
#include "ViewerFixture.h"
#include "engine/ui/Image.h"

namespace game {

namespace {

// Adds readers for the pictures, texts and step buttons to the fixture, which supplies the tables,
// the asset store and the clicks. Each reader finds its objects by path when called, so the viewer
// must be open first.
class LevelViewerTest : public ViewerFixture {
protected:
    // The frame is a direct child of the canvas and the image sits in its Picture child. Neither
    // lookup is checked for null, so a renamed object crashes the test instead of failing an
    // expectation.
    static engine::Image* Picture(const std::string& frame) {
        return engine::GameObject::Find("Canvas/" + frame + "/Picture")->GetComponent<engine::Image>();
    }

    static std::vector<std::string> AllTexts() {
        std::vector<std::string> texts;
        for (auto* text : engine::GameObject::Find("Canvas")->GetComponentsInChildren<engine::Text>())
            texts.push_back(text->GetText());
        return texts;
    }

    // Which of previous / next the player can press.
    static std::pair<bool, bool> Steps() {
        return {ButtonAt("Previous")->IsInteractable(), ButtonAt("Next")->IsInteractable()};
    }
};

TEST_F(LevelViewerTest, ShowsTheLevelTheCatalogueResumesAtWithoutItsAnswer) {
    GameProgress progress;
    // With level 100 played last, the catalogue resumes at the one after it, 101. The progress has
    // to be loaded before the viewer opens, since the viewer shows the catalogue's level as it
    // starts.
    progress.SetLastPlayedLevel("Main", 100);
    UserProgressManager::Instance()->LoadProgress(progress);
    OpenViewer();

    EXPECT_EQ(catalogue.CurrentLevel()->Id(), 101);
    EXPECT_EQ(Shown("Category"), "主线");
    EXPECT_EQ(Shown("Number"), "第 2 关");
    EXPECT_EQ(Shown("Detail"), "共 3 关 · ID  101");
    EXPECT_EQ(Shown("RefWord"), "这是八仙过河");
    EXPECT_EQ(Shown("Type"), "类型：歇后语");
    EXPECT_EQ(Shown("Footer"), "谐音猜词 · 玩法即将上线");
    EXPECT_EQ(Shown("Buttons/SwitchCategory/Label"), "切换到每日挑战");
    EXPECT_EQ(AnswerBoxCount(), 8);
    // Searches for the second half of the answer only, because the first three characters also
    // appear in the reference word that the viewer rightly shows.
    for (const std::string& text : AllTexts()) EXPECT_EQ(text.find("各显神通"), std::string::npos) << text;

    ASSERT_NE(Picture("RefPicture")->Sprite(), nullptr);
    EXPECT_EQ(Picture("RefPicture")->Sprite()->Width(), 8);
    EXPECT_TRUE(Picture("RefPicture")->PreserveAspect());
    ASSERT_NE(Picture("PuzzlePicture")->Sprite(), nullptr);
    EXPECT_EQ(Steps(), std::make_pair(true, true));
    EXPECT_TRUE(log.Texts(engine::LogLevel::Warning).empty());
}

TEST_F(LevelViewerTest, PreviousAndNextStepThroughTheCategoryAndStopAtItsEnds) {
    OpenViewer();
    EXPECT_EQ(Shown("Number"), "第 1 关");
    EXPECT_EQ(AnswerBoxCount(), 2);
    EXPECT_EQ(Steps(), std::make_pair(false, true));
    Click("Previous");  // disabled at the first level: nothing moves, nothing is asked of the catalogue
    EXPECT_EQ(catalogue.CurrentLevelIndex(), 0);

    Click("Next");
    EXPECT_EQ(Shown("Detail"), "共 3 关 · ID  101");
    EXPECT_EQ(AnswerBoxCount(), 8);
    Click("Next");
    EXPECT_EQ(Shown("Number"), "第 3 关");
    EXPECT_EQ(Shown("Type"), "");  // the level has no type
    EXPECT_EQ(AnswerBoxCount(), 3);
    // Only the reference picture of level 102 is absent from the store. The puzzle picture must
    // still load, so one failure may not blank both frames.
    EXPECT_EQ(Picture("RefPicture")->Sprite(), nullptr);  // its picture is missing: an empty frame
    EXPECT_EQ(Picture("RefPicture")->GetColor(), ViewerPalette::MissingPicture);
    EXPECT_NE(Picture("PuzzlePicture")->Sprite(), nullptr);
    EXPECT_EQ(Steps(), std::make_pair(true, false));
    Click("Next");
    EXPECT_EQ(catalogue.CurrentLevelIndex(), 2);

    // Going back from three boxes through eight to two, and from the placeholder colour to white,
    // shows that nothing of the previous level stays on screen.
    Click("Previous");
    Click("Previous");
    EXPECT_EQ(Shown("Detail"), "共 3 关 · ID  100");
    EXPECT_EQ(AnswerBoxCount(), 2);
    EXPECT_EQ(Picture("RefPicture")->GetColor(), engine::Color::White());
    EXPECT_EQ(Steps(), std::make_pair(false, true));
    EXPECT_TRUE(log.Texts(engine::LogLevel::Warning).empty());
    // Contains demands the viewer's own message, and Each rejects any error that names neither the
    // missing picture nor level 102.
    EXPECT_THAT(log.Texts(engine::LogLevel::Error),  // the missing picture, and nothing else
                testing::AllOf(testing::Contains("Failed to load reference image for level 102"),
                               testing::Each(testing::AnyOf(testing::HasSubstr("'img_level_00102_ref'"),
                                                            testing::HasSubstr("level 102")))));
}

TEST_F(LevelViewerTest, TheSwitchShowsTodaysDailySliceAndComesBack) {
    OpenViewer();
    // Moves the main category to its second level, so that the return at the end can tell resuming
    // from remembering: stepping alone does not count as play, and the viewer comes back to level
    // 1.
    Click("Next");
    Click("SwitchCategory");
    EXPECT_TRUE(catalogue.IsTestMode());
    EXPECT_EQ(Shown("Category"), "每日挑战");
    EXPECT_EQ(Shown("Number"), "第 1 关");
    EXPECT_EQ(Shown("Detail"), fmt::format("共 20 关 · ID  {0}", FirstDailyLevel));
    EXPECT_EQ(Shown("Buttons/SwitchCategory/Label"), "切换到主线");
    EXPECT_EQ(Steps(), std::make_pair(false, true));

    // Nineteen presses lead from the first to the twentieth level. The slice takes 320 to 323,
    // four levels, then sixteen from the pool's start, 300 to 315.
    for (int step = 1; step < 20; ++step) Click("Next");
    EXPECT_EQ(Shown("Number"), "第 20 关");
    EXPECT_EQ(Shown("Detail"), "共 20 关 · ID  315");  // the slice wrapped past the pool's end
    EXPECT_EQ(Steps(), std::make_pair(true, false));

    Click("SwitchCategory");
    EXPECT_EQ(Shown("Category"), "主线");
    EXPECT_EQ(Shown("Number"), "第 1 关");  // opened where the catalogue resumes: nothing was played
    EXPECT_TRUE(log.Texts(engine::LogLevel::Warning).empty());
}

TEST_F(LevelViewerTest, ShowsTheCategoryAndLevelTheCatalogueAlreadyHasOpen) {
    // The level is loaded on the next line with no frame between, so the category has to be open
    // by the time StartCoroutine returns.
    catalogue.StartCoroutine(catalogue.LoadCategory(LubanManager::Instance()->TestCategory()));
    // Index 5 is the sixth level of the wrapped slice 320, 321, 322, 323, 300, 301.
    ASSERT_TRUE(catalogue.LoadLevelByIndex(5));
    OpenViewer();
    EXPECT_EQ(Shown("Category"), "每日挑战");
    EXPECT_EQ(Shown("Number"), "第 6 关");
    EXPECT_EQ(Shown("Detail"), "共 20 关 · ID  301");
}

TEST_F(LevelViewerTest, AnEmptyMainCategoryShowsNoLevelAndTheSwitchStillWorks) {
    // Empties the loaded table in place, ids and levels together so that they agree, before the
    // viewer reads it.
    auto& main = *LubanManager::Instance()->MainCategory();
    main.LevelIds.clear();
    main.Levels.clear();
    OpenViewer();
    EXPECT_EQ(Shown("Number"), "暂无关卡");
    EXPECT_EQ(AnswerBoxCount(), 0);
    EXPECT_EQ(Picture("PuzzlePicture")->Sprite(), nullptr);
    EXPECT_EQ(Steps(), std::make_pair(false, false));
    EXPECT_TRUE(ButtonAt("SwitchCategory")->IsInteractable());

    Click("SwitchCategory");
    EXPECT_EQ(Shown("Category"), "每日挑战");
    EXPECT_EQ(Shown("Number"), "第 1 关");
    EXPECT_FALSE(ButtonAt("SwitchCategory")->IsInteractable());  // nothing to switch back to
}

// Steps through levels of both categories first, so pictures from each have been requested before
// the scene closes.
TEST_F(LevelViewerTest, LeavingTheSceneReleasesEveryLevelPicture) {
    OpenViewer();
    Click("Next");
    Click("SwitchCategory");
    Click("Next");
    // Without live handles here, the zero after the scene change would prove nothing.
    EXPECT_GT(store->LiveHandleCount(), 0);

    engine::SceneManager::LoadScene(engine::StartScene::Name);
    Frames(1);
    EXPECT_EQ(engine::GameObject::Find("Canvas"), nullptr);
    // Two separate counts: the catalogue's own list could be empty while the store still held a
    // handle that was dropped without release.
    EXPECT_TRUE(catalogue.ResourceManager().LevelImageHandles().empty());
    EXPECT_EQ(store->LiveHandleCount(), 0);
    EXPECT_TRUE(catalogue.IsTestMode());  // the selection lives on for the next scene
}

TEST_F(LevelViewerTest, TextsFitTheirBandsAndNoBandsOverlap) {
    GameProgress progress;
    progress.SetLastPlayedLevel("Main", 100);  // the longest answer: eight boxes
    UserProgressManager::Instance()->LoadProgress(progress);
    OpenViewer();
    // Sizes and world rectangles are read directly below, so the layout must be up to date first.
    ui.Layout();
    for (auto* text : engine::GameObject::Find("Canvas")->GetComponentsInChildren<engine::Text>()) {
        const engine::Vector2 room = engine::RectTransform::Of(text->gameObject())->Size();
        const engine::Vector2 needed = text->PreferredSize();
        EXPECT_LE(needed.x, room.x) << text->gameObject()->Path();
        EXPECT_LE(needed.y, room.y) << text->gameObject()->Path();
    }
    engine::GameObject* canvas = engine::GameObject::Find("Canvas");
    const engine::Rect row = engine::RectTransform::Of(engine::GameObject::Find("Canvas/Answer"))->WorldRect();
    for (auto* box : engine::GameObject::Find("Canvas/Answer")->GetComponentsInChildren<engine::RectTransform>()) {
        const engine::Rect rect = box->WorldRect();
        // Both rectangles are axis-aligned, so two opposite corners inside the row mean the whole
        // box is inside.
        EXPECT_TRUE(row.Contains(rect.min) && row.Contains(rect.Max())) << box->gameObject()->Path();
    }
    std::vector<std::pair<std::string, engine::Rect>> bands;
    for (std::size_t i = 1; i < canvas->ChildCount(); ++i)  // after the background
        bands.emplace_back(canvas->Child(i)->Name(), engine::RectTransform::Of(canvas->Child(i))->WorldRect());
    // World y points up and the children are ordered from top to bottom, so each band's lower edge
    // must be at or above the upper edge of every later one. Comparing all pairs also catches a
    // tall band that reaches past its neighbour.
    for (std::size_t a = 0; a < bands.size(); ++a) {
        const engine::Rect& rect = bands[a].second;
        EXPECT_GE(rect.min.y, 0) << bands[a].first;
        EXPECT_LE(rect.Max().y, SceneLayout::ReferenceResolution.y) << bands[a].first;
        for (std::size_t b = a + 1; b < bands.size(); ++b)
            EXPECT_GE(rect.min.y, bands[b].second.Max().y) << bands[a].first << " overlaps " << bands[b].first;
    }
}

}  // namespace

}  // namespace game
