// The music player over the recording null backend: the game tracks in order, menu and game modes,
// the newest of overlapping requests, the music switch, failed loads and the clips it holds.
#include <gmock/gmock.h>

#include <algorithm>
#include <set>

#include "AudioFixture.h"
#include "engine/core/Object.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using Action = engine::NullAudioBackend::Action;

class MusicTest : public AudioFixture {
protected:
    // Waits until `count` clips have been started.
    bool PlayedCount(std::size_t count) {
        return FramesUntil([&] { return backend.PlayedClips().size() >= count; });
    }
    const engine::NullAudioBackend::Record& LastPlay() const {
        const auto& records = backend.Records();
        return *std::find_if(records.rbegin(), records.rend(), [](const auto& r) { return r.action == Action::Play; });
    }
    // Ends the track that plays (the test clips are a quarter second long) and lets a frame pass.
    void EndTrack() {
        backend.Advance(1.0);
        Frames();
    }
    void Started() {
        Music();
        Frames();  // Start: listens to the settings
    }
};

TEST_F(MusicTest, GameTracksFollowOneAnotherInOrderAndStartAgainAfterTheSixth) {
    Started();
    Music().PlayGameBGM();
    for (std::size_t played = 1; played <= 7; ++played) {
        if (played > 1) EndTrack();
        ASSERT_TRUE(PlayedCount(played));
        EXPECT_FALSE(LastPlay().loop) << LastPlay().clip;
    }
    EXPECT_THAT(backend.PlayedClips(), ElementsAre("BGM_Game1", "BGM_Game2", "BGM_Game3", "BGM_Game4", "BGM_Game5",
                                                   "BGM_Game6", "BGM_Game1"));
    EXPECT_EQ(Music().CurrentGameBGMIndex(), 0);
}

TEST_F(MusicTest, TheMenuTrackLoopsAndEveryEntryIntoPlayStartsFromTheFirstGameTrack) {
    Started();
    Music().PlayGameBGM();
    ASSERT_TRUE(PlayedCount(1));
    EndTrack();
    ASSERT_TRUE(PlayedCount(2));
    Music().PlayMainBGM();
    ASSERT_TRUE(PlayedCount(3));
    EXPECT_TRUE(LastPlay().loop);
    EndTrack();  // a looping clip never ends: nothing new starts in menu mode
    Frames(3);
    EXPECT_EQ(backend.PlayedClips().size(), 3u);
    Music().PlayGameBGM();
    ASSERT_TRUE(PlayedCount(4));
    EXPECT_THAT(backend.PlayedClips(), ElementsAre("BGM_Game1", "BGM_Game2", "BGM_Main", "BGM_Game1"));
}

TEST_F(MusicTest, RepeatedRequestsForWhatAlreadyPlaysOrLoadsChangeNothing) {
    Started();
    Music().PlayMainBGM();
    Music().PlayMainBGM();  // while it loads: not loaded twice
    EXPECT_EQ(LiveLoads(), 1);
    ASSERT_TRUE(PlayedCount(1));
    Music().PlayMainBGM();  // while it plays: not restarted
    Music().PlayGameBGM();
    ASSERT_TRUE(PlayedCount(2));
    Music().PlayGameBGM();  // a new game while in game mode: the track plays on
    Frames(5);
    EXPECT_THAT(backend.PlayedClips(), ElementsAre("BGM_Main", "BGM_Game1"));
    EXPECT_EQ(LiveLoads(), 1);
}

TEST_F(MusicTest, OfTwoQuickRequestsOnlyTheNewerPlaysAndTheOlderIsReleased) {
    Started();
    Music().internalPlayBGM("BGM_Game3");
    Music().internalPlayBGM("BGM_Game5");
    EXPECT_EQ(LiveLoads(), 2);
    ASSERT_TRUE(FramesUntil([&] { return backend.PlayedClips().size() == 1 && LiveLoads() == 1; }));
    Frames(3);
    EXPECT_THAT(backend.PlayedClips(), ElementsAre("BGM_Game5"));
    EXPECT_EQ(Music().CurrentBGMKey(), "BGM_Game5");

    engine::Object::Destroy(Music().gameObject());
    Frames();
    EXPECT_EQ(LiveLoads(), 0);
}

TEST_F(MusicTest, TheMusicSwitchMutesWithoutStoppingAndTheTracksGoOnAdvancing) {
    Started();
    Music().PlayGameBGM();
    ASSERT_TRUE(PlayedCount(1));
    const int voice = LastPlay().voice;
    backend.Advance(0.1);
    Settings().SetBGMEnabled(false);
    EXPECT_EQ(backend.Volume(voice), 0.0f);
    EXPECT_TRUE(backend.IsPlaying(voice));
    EXPECT_DOUBLE_EQ(backend.Position(voice), 0.1);

    EndTrack();  // the muted track ends as it would; the next one starts, muted
    ASSERT_TRUE(PlayedCount(2));
    EXPECT_EQ(LastPlay().clip, "BGM_Game2");
    EXPECT_EQ(LastPlay().volume, 0.0f);
    backend.Advance(0.05);
    Settings().SetBGMEnabled(true);  // heard from where it has got to
    EXPECT_EQ(backend.Volume(voice), 1.0f);
    EXPECT_DOUBLE_EQ(backend.Position(voice), 0.05);
    for (const auto& record : backend.Records()) EXPECT_NE(record.action, Action::Stop);
}

TEST_F(MusicTest, MusicSwitchedOffBeforeTheFirstFrameIsMutedFromTheFirstNote) {
    Settings().SetBGMEnabled(false);
    Started();
    Music().PlayMainBGM();
    ASSERT_TRUE(PlayedCount(1));
    EXPECT_EQ(LastPlay().volume, 0.0f);
}

// BGM_Game2 is damaged and BGM_Game3 is not in the asset folder.
class MusicWithBadTracksTest : public MusicTest {
protected:
    void SetUp() override { UseAssets({"BGM_Game2"}, {"BGM_Game3"}); }
};

// On the next round through the tracks the two that failed are skipped, not loaded and logged again.
TEST_F(MusicWithBadTracksTest, ATrackThatFailsToLoadIsLoggedOnceAndSkippedFromThenOn) {
    Started();
    Music().PlayGameBGM();
    ASSERT_TRUE(PlayedCount(1));
    EndTrack();
    ASSERT_TRUE(PlayedCount(2));
    EXPECT_THAT(backend.PlayedClips(), ElementsAre("BGM_Game1", "BGM_Game4"));
    EXPECT_EQ(LiveLoads(), 1);
    for (std::size_t played = 3; played <= 6; ++played) {
        EndTrack();
        ASSERT_TRUE(PlayedCount(played));
    }
    EXPECT_THAT(backend.PlayedClips(), ElementsAre("BGM_Game1", "BGM_Game4", "BGM_Game5", "BGM_Game6", "BGM_Game1", "BGM_Game4"));
    const auto errors = log.Texts(engine::LogLevel::Error);
    for (const char* key : {"BGM_Game2", "BGM_Game3"})
        EXPECT_EQ(std::ranges::count(errors, std::string("[BGMManager] Failed to load BGM: ") + key), 1) << key;
}

// Tracks whose data turns out damaged as they play stop early; each is logged once and skipped like
// one that failed to load, instead of stopping (and logging) on every round through the tracks.
TEST_F(MusicTest, ATrackThatStopsAtDamagedDataIsSkippedFromThenOn) {
    const std::set<std::string> damaged{"BGM_Game2", "BGM_Game3", "BGM_Game5", "BGM_Game6"};
    Started();
    Music().PlayGameBGM();
    for (std::size_t played = 1; played <= 8; ++played) {
        ASSERT_TRUE(PlayedCount(played));
        const std::string playing = LastPlay().clip;
        if (damaged.contains(playing)) {
            backend.StopAtDamage(playing);
            Frames();
        } else {
            EndTrack();
        }
    }
    EXPECT_THAT(backend.PlayedClips(), ElementsAre("BGM_Game1", "BGM_Game2", "BGM_Game3", "BGM_Game4", "BGM_Game5",
                                                   "BGM_Game6", "BGM_Game1", "BGM_Game4"));
    const auto errors = log.Texts(engine::LogLevel::Error);
    EXPECT_EQ(errors.size(), damaged.size());
    for (const std::string& key : damaged)
        EXPECT_EQ(std::ranges::count(errors, "[BGMManager] BGM stopped at damaged data and is skipped from now on: " + key), 1) << key;
}

// The menu track stopped at damage is not started again on the next return to the menu.
TEST_F(MusicTest, AMenuTrackThatStopsAtDamagedDataIsNotStartedAgain) {
    Started();
    Music().PlayMainBGM();
    ASSERT_TRUE(PlayedCount(1));
    backend.StopAtDamage("BGM_Main");
    Frames(3);
    Music().PlayGameBGM();
    ASSERT_TRUE(PlayedCount(2));
    Music().PlayMainBGM();
    Frames(30);
    EXPECT_THAT(backend.PlayedClips(), ElementsAre("BGM_Main", "BGM_Game1"));
    EXPECT_TRUE(log.Contains("[BGMManager] BGM stopped at damaged data and is skipped from now on: BGM_Main"));
}

// Every game track damaged, the menu's sound: once the menu track has ended, nothing is tried again
// frame after frame; each failure is logged once, and one warning says levels have no music.
class MusicWithoutAnyGameTrackTest : public MusicTest {
protected:
    void SetUp() override {
        UseAssets({BGMManager::BGMGameKeys.begin(), BGMManager::BGMGameKeys.end()}, {});
    }
};

TEST_F(MusicWithoutAnyGameTrackTest, EachFailureIsLoggedOnceAndThenTheMusicStaysSilent) {
    Started();
    Music().PlayMainBGM();
    ASSERT_TRUE(PlayedCount(1));
    Music().PlayGameBGM();
    ASSERT_TRUE(FramesUntil([&] { return log.Contains("BGM_Game1"); }));
    for (int round = 0; round < 12; ++round) {
        EndTrack();
        Frames(5);
    }
    ASSERT_TRUE(FramesUntil([&] { return LiveLoads() == 1; }));  // only the menu track, which has ended
    Frames(30);
    EXPECT_THAT(backend.PlayedClips(), ElementsAre("BGM_Main"));
    const auto errors = log.Texts(engine::LogLevel::Error);
    for (const std::string& key : BGMManager::BGMGameKeys)
        EXPECT_EQ(std::ranges::count(errors, "[BGMManager] Failed to load BGM: " + key), 1) << key;
    EXPECT_THAT(log.Texts(engine::LogLevel::Warning),
                ElementsAre("[BGMManager] No game BGM can be played; levels play without music."));
    EXPECT_EQ(LiveLoads(), 1);
}

// BGM_Game1 is damaged: entering play leaves the looping menu track on its voice. Play mode turns that
// voice's loop off, so the menu track ends after its pass and the next game track is tried.
class MusicWithoutTheFirstGameTrackTest : public MusicTest {
protected:
    void SetUp() override { UseAssets({"BGM_Game1"}, {}); }
};

TEST_F(MusicWithoutTheFirstGameTrackTest, AFailedFirstGameTrackLetsTheMenuTrackEndAndTheNextIsTried) {
    Started();
    Music().PlayMainBGM();
    ASSERT_TRUE(PlayedCount(1));
    EXPECT_TRUE(LastPlay().loop);
    Music().PlayGameBGM();
    ASSERT_TRUE(FramesUntil([&] { return log.Contains("[BGMManager] Failed to load BGM: BGM_Game1"); }));
    EXPECT_FALSE(backend.Loops(LastPlay().voice));  // the menu track plays on, but no longer loops
    EndTrack();
    ASSERT_TRUE(PlayedCount(2));
    EXPECT_THAT(backend.PlayedClips(), ElementsAre("BGM_Main", "BGM_Game2"));
    EXPECT_FALSE(LastPlay().loop);
}

TEST_F(MusicTest, AnEmptyKeyIsRefusedWithAWarning) {
    Started();
    Music().internalPlayBGM("");
    EXPECT_EQ(LiveLoads(), 0);
    EXPECT_THAT(log.Texts(engine::LogLevel::Warning), ElementsAre("[BGMManager] Empty BGM key."));
}

}  // namespace
}  // namespace game
