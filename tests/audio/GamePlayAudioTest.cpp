// The gameplay scene's sounds with the real level play: the game music on entering play, and the
// effects of a won level and of partly right guesses.
#include <gmock/gmock.h>

#include "AudioFixture.h"
#include "game/Managers/UserProgressManager.h"
#include "play/PlayFixture.h"

namespace game {
namespace {

using ::testing::ElementsAre;

class GamePlayAudioTest : public PlayFixture {
protected:
    GamePlayAudioTest() {
        RemakeStoreWithClips(folder, store, std::string(TANDLE_FIXTURE_DIR) + "/audio");
    }

    engine::NullAudioBackend backend;
};

TEST_F(GamePlayAudioTest, EnteringPlayStartsTheFirstGameTrack) {
    Start();  // the menu's track may or may not have started before
    ASSERT_TRUE(FramesUntil([&] { return !backend.PlayedClips().empty() && backend.PlayedClips().back() == "BGM_Game1"; }));
    Frames(3);
    EXPECT_EQ(backend.PlayedClips().back(), "BGM_Game1");
    EXPECT_TRUE(BGMManager::Instance()->IsGameBGMMode());
}

TEST_F(GamePlayAudioTest, AWinAndPartlyRightGuessesPlayTheirEffectsAndNothingElseDoes) {
    GamePlayManager& play = Start();
    auto* effects = SFXManager::Instance();
    effects->PlaySFX(SFXManager::WinKey);  // loaded once: from here on effects play at once
    effects->PlaySFX(SFXManager::PartCorrectKey);
    ASSERT_TRUE(FramesUntil([&] { return backend.OneShots().size() == 2; }));

    std::vector<std::u16string> sevenWithNothingInPlace;
    for (int i = 0; i < 7; ++i) sevenWithNothingInPlace.push_back(Wrong(i));
    struct Case {
        const char* what;
        std::vector<std::u16string> guesses;
        bool effectsOn;
        std::vector<std::string> heard;
    };
    const std::vector<Case> cases = {
        {"a character in its place", {u"好吃好喝"}, true, {"SFX_PartCorrect"}},
        {"nothing in its place", {u"一二三四", u"见不久好"}, true, {}},
        {"the answer: the win only", {u"好久不见"}, true, {"SFX_Congrats"}},
        {"the eighth wrong guess, partly right, fails the level", {}, true, {"SFX_PartCorrect"}},
        {"effects switched off", {u"好吃好喝", u"好久不见"}, false, {}},
    };
    for (Case c : cases) {
        if (c.guesses.empty()) {
            c.guesses = sevenWithNothingInPlace;
            c.guesses.push_back(u"好吃好喝");
        }
        UserProgressManager::Instance()->ClearLevelInProgress();  // each case on level 0 begun afresh
        play.ReloadLevel();
        SettingsManager::Instance()->SetSFXEnabled(c.effectsOn);
        backend.ClearRecords();
        for (const auto& guess : c.guesses) EXPECT_TRUE(Guess(play, guess)) << c.what;
        Frames();
        EXPECT_EQ(backend.OneShots(), c.heard) << c.what;
    }
    EXPECT_EQ(play.State(), GameState::Win);
}

}  // namespace
}  // namespace game
