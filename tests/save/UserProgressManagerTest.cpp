// The progress service (every change saved at once, one write per change) and the live settings switches.

#include "ManagerTestBase.h"

namespace game {

namespace {

using ::testing::ElementsAre;

// Drives the progress service through single changes and compares three things after them: the
// record read back from slot 0, the number of saves, and the live settings with the events they
// raise. The fixture runs start-up first, because changes are refused until a slot is open. It
// then clears the captured log, so the tests see only what their own calls cause. Stored switches
// and live settings are separate states: opening a record copies its switches to the live
// settings, while a later change to one side leaves the other as it was.
class UserProgressManagerTest : public ManagerTestBase {
protected:
    UserProgressManagerTest() {
        Saving().InitializeOnStartup();
        capture.Clear();
    }
};

TEST_F(UserProgressManagerTest, ANewRecordNeedsAName) {
    EXPECT_TRUE(Progress().NeedName());
    EXPECT_EQ(Progress().PlayerName(), "");
}

TEST_F(UserProgressManagerTest, NamesAreSavedOnlyWhenTheyChange) {
    EXPECT_FALSE(Progress().UpdatePlayerName(""));
    EXPECT_THAT(capture.Texts(), ElementsAre("Player name cannot be empty."));
    EXPECT_TRUE(Progress().UpdatePlayerName("小明"));
    // The same name again still returns true but adds no save, so true means the name is accepted,
    // not that something was written.
    EXPECT_TRUE(Progress().UpdatePlayerName("小明"));
    EXPECT_EQ(SaveCount(), 1u);
    EXPECT_FALSE(Progress().NeedName());
    EXPECT_EQ(StoredRecord(0)->PlayerName, "小明");
}

TEST_F(UserProgressManagerTest, GuideCompletedTwiceSavesOnce) {
    Progress().MarkGuideCompleted();
    Progress().MarkGuideCompleted();
    EXPECT_EQ(SaveCount(), 1u);
    EXPECT_TRUE(StoredRecord(0)->IsGuideCompleted);
}

TEST_F(UserProgressManagerTest, SwitchChangesAlwaysSaveAndLeaveTheLiveSettingsAlone) {
    int heard = 0;
    const engine::Subscription listening = Settings().OnBGMEnabledChanged.Subscribe([&](bool) { ++heard; });
    Progress().SetBGMEnabled(true);  // already true: saved all the same
    EXPECT_EQ(SaveCount(), 1u);
    Progress().SetSFXEnabled(false);
    // Music is the first argument and sound the second, so this call turns the stored sound switch
    // back on after the line before turned it off.
    Progress().UpdateVolumeSettings(false, true);
    EXPECT_EQ(SaveCount(), 3u);
    EXPECT_FALSE(StoredRecord(0)->IsBGMEnabled);
    EXPECT_TRUE(StoredRecord(0)->IsSFXEnabled);
    EXPECT_TRUE(Settings().IsBGMEnabled());
    EXPECT_EQ(heard, 0);
}

TEST_F(UserProgressManagerTest, PlayedLevelsRecordTheCategorysLastLevel) {
    Progress().MarkLevelAsPlayed(12, "A");
    EXPECT_TRUE(Progress().HasPlayedLevel(12));
    EXPECT_EQ(Progress().GetLastPlayedLevelId("A"), 12);
    // -1 stands for a category in which no level has been played.
    EXPECT_EQ(Progress().GetLastPlayedLevelId("B"), -1);
    Progress().MarkLevelAsPlayed(3, "A");
    Progress().MarkLevelAsPlayed(12, "A");  // already played: still the last level, saved again
    EXPECT_EQ(Progress().GetLastPlayedLevelId("A"), 12);
    EXPECT_EQ(SaveCount(), 3u);
    EXPECT_EQ(StoredRecord(0)->LastPlayedLevelPerCategory, (std::map<std::string, std::int32_t>{{"A", 12}}));

    // Unmarking clears only the played mark. The category's last level stays 12, so that id can
    // name a level that no longer counts as played.
    Progress().UnmarkLevelAsPlayed(12);
    EXPECT_FALSE(StoredRecord(0)->HasPlayedLevel(12));
    EXPECT_EQ(Progress().GetLastPlayedLevelId("A"), 12);
}

TEST_F(UserProgressManagerTest, NoCategoryMarksTheLevelOnly) {
    Progress().MarkLevelAsPlayed(6, "");
    EXPECT_TRUE(StoredRecord(0)->HasPlayedLevel(6));
    EXPECT_TRUE(StoredRecord(0)->LastPlayedLevelPerCategory.empty());
}

// Level 21 and hint 21 share an id but not a mark: unlocking the hint leaves the level unplayed.
TEST_F(UserProgressManagerTest, HintMarksAreSavedAndIndependent) {
    Progress().MarkHintAsUnlocked(21);
    EXPECT_TRUE(StoredRecord(0)->HasUnlockedHint(21));
    EXPECT_FALSE(Progress().HasPlayedLevel(21));
    Progress().UnmarkHintAsUnlocked(21);
    EXPECT_FALSE(Progress().HasUnlockedHint(21));
    EXPECT_EQ(SaveCount(), 2u);
}

// An id past the bitmap's end is dropped without an error while the save goes ahead, so a save
// alone does not prove that the mark was kept.
TEST_F(UserProgressManagerTest, IdsBeyondTheBitmapAreNotRecordedButStillSaved) {
    Progress().MarkLevelAsPlayed(80000, "A");
    Progress().MarkHintAsUnlocked(80000);
    EXPECT_FALSE(Progress().HasPlayedLevel(80000));
    EXPECT_FALSE(Progress().HasUnlockedHint(80000));
    EXPECT_EQ(SaveCount(), 2u);
}

TEST_F(UserProgressManagerTest, OpeningASlotAnnouncesMusicBeforeSound) {
    std::vector<std::string> heard;
    const engine::Subscription music =
        Settings().OnBGMEnabledChanged.Subscribe([&](bool on) { heard.push_back(on ? "bgm on" : "bgm off"); });
    const engine::Subscription sound =
        Settings().OnSFXEnabledChanged.Subscribe([&](bool on) { heard.push_back(on ? "sfx on" : "sfx off"); });
    // Only music is switched off here. Sound keeps its default of on, hence the "sfx on" after
    // each "bgm off".
    GameProgress musicOff;
    musicOff.IsBGMEnabled = false;
    Progress().LoadProgress(musicOff);
    Progress().LoadProgress(musicOff);  // unchanged switches are announced again
    EXPECT_THAT(heard, ElementsAre("bgm off", "sfx on", "bgm off", "sfx on"));
    EXPECT_FALSE(Settings().IsBGMEnabled());
    EXPECT_EQ(SaveCount(), 0u);
}

TEST_F(UserProgressManagerTest, LiveSoundSwitchDoesNotChangeTheRecordUntilStored) {
    std::vector<bool> heard;
    engine::Subscription sound = Settings().OnSFXEnabledChanged.Subscribe([&](bool on) { heard.push_back(on); });
    Settings().SetSFXEnabled(false);
    Settings().SetSFXEnabled(false);  // raised on every call
    EXPECT_EQ(heard, (std::vector<bool>{false, false}));
    EXPECT_FALSE(Settings().IsSFXEnabled());
    EXPECT_TRUE(Progress().CurrentProgress()->IsSFXEnabled);
    EXPECT_TRUE(StoredRecord(0)->IsSFXEnabled);

    Progress().SetSFXEnabled(false);
    EXPECT_FALSE(StoredRecord(0)->IsSFXEnabled);
    // After the reset the handler is no longer called, so the third live change leaves the count
    // at 2.
    sound.Reset();
    Settings().SetSFXEnabled(true);
    EXPECT_EQ(heard.size(), 2u);
}

// A won level is one change: its played mark, the category's last level and the statistics reach
// the slot in one write, and the default store, which names the slot already, is not written again.
TEST_F(UserProgressManagerTest, AWonLevelIsOneWriteOfTheSlot) {
    int changes = 0;
    engine::SaveStore::SetAfterChange([&changes] { ++changes; });
    const std::string store = folder.Read("default_store.es3");
    Progress().RecordLevelWon(12, "A", 3, false, 0);
    // The hook is static and its lambda refers to the local counter, so it must be removed before
    // the test returns or a later save would touch a dead variable.
    engine::SaveStore::SetAfterChange(nullptr);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(SaveCount(), 1u);
    EXPECT_EQ(folder.Read("default_store.es3"), store);
    const GameProgress stored = *StoredRecord(0);
    EXPECT_TRUE(stored.HasPlayedLevel(12));
    EXPECT_EQ(stored.LastPlayedLevelPerCategory.at("A"), 12);
    EXPECT_EQ(stored.Statistics.WinsAfter(3), 1);
    // Comparing whole records shows that no field was changed in memory after the single write.
    EXPECT_EQ(stored, *Progress().CurrentProgress());
}

// Leaves out the start-up call, so no slot is open and there is no current progress.
class NoSlotOpenTest : public ManagerTestBase {};

TEST_F(NoSlotOpenTest, ChangesBeforeASlotIsOpenAreRefusedAndWriteNothing) {
    EXPECT_EQ(Progress().CurrentProgress(), nullptr);
    Progress().MarkLevelAsPlayed(1, "main");
    EXPECT_FALSE(Progress().HasPlayedLevel(1));
    EXPECT_EQ(Progress().GetLastPlayedLevelId("main"), -1);
    // One warning in all for the refused mark and the two reads, which fall back to false and -1.
    EXPECT_EQ(capture.Texts(engine::LogLevel::Warning).size(), 1u);
    EXPECT_TRUE(folder.Names().empty());
}

}  // namespace

}  // namespace game
