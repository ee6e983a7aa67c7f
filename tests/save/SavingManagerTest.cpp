// The save slots: start-up, listing, switching, creating, deleting and renaming, with their log lines.
#include <nlohmann/json.hpp>

#include "ManagerTestBase.h"
#include "engine/ui/Toast.h"

namespace game {

namespace {

using ::testing::ElementsAre;
using SavingManagerTest = ManagerTestBase;

// With an empty folder, start-up has to choose slot 0, make a record and save it at once. The
// record in memory and the one on disk must be equal, including the time that the log line quotes.
TEST_F(SavingManagerTest, FirstRunCreatesSlotZeroWithANewRecord) {
    Saving().InitializeOnStartup();

    const auto lines = capture.Texts();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "欢迎回来，上次游玩的是槽位: 0");
    EXPECT_EQ(lines[1], "存档文件不存在，创建新进度...");
    EXPECT_EQ(lines[2], "游戏已保存到槽位: 0，时间: " + Progress().CurrentProgress()->LastPlayedTime);
    EXPECT_EQ(StoredLastSlot(), 0);
    ASSERT_TRUE(StoredRecord(0));
    EXPECT_EQ(*StoredRecord(0), *Progress().CurrentProgress());
    EXPECT_TRUE(Progress().NeedName());

    const auto onDisk = nlohmann::json::parse(folder.Read("save_slot_0.es3"));
    // The name and the time are also kept beside the record at the top level, and must be there
    // even while the name is still empty.
    EXPECT_EQ(onDisk["PlayerName"], "");
    EXPECT_EQ(onDisk["LastPlayedTime"], Progress().CurrentProgress()->LastPlayedTime);
    // Nine fields, the palette switch, six of statistics and five of the level in progress.
    EXPECT_EQ(onDisk["GameProgress"].size(), 21u);
}

TEST_F(SavingManagerTest, StoredSlotOutOfRangeFallsBackToSlotZero) {
    engine::SaveStore::Save<std::int32_t>("LastPlayedSlotIndex", 7);
    Saving().InitializeOnStartup();
    // There are four slots, 0 to 3, so 7 cannot be opened. The warning comes before the welcome
    // line, which is why that one is looked for at index 1 below.
    ASSERT_EQ(capture.Texts(engine::LogLevel::Warning), std::vector<std::string>{"无效的槽位索引: 7，重置为默认槽位 0"});
    EXPECT_EQ(capture.Texts()[1], "欢迎回来，上次游玩的是槽位: 0");
    EXPECT_EQ(Saving().CurrentSlotIndex(), 0);
    EXPECT_TRUE(SlotFileExists(0));
}

TEST_F(SavingManagerTest, StartUpOpensTheStoredSlotAndAppliesItsSwitches) {
    folder.CopyFixture("valid_slot.es3", "save_slot_2.es3");
    engine::SaveStore::Save<std::int32_t>("LastPlayedSlotIndex", 2);
    // Declared before the subscriptions whose callbacks refer to it, so it is destroyed after
    // them.
    std::vector<std::string> heard;
    const engine::Subscription music =
        Settings().OnBGMEnabledChanged.Subscribe([&](bool on) { heard.push_back(on ? "bgm on" : "bgm off"); });
    const engine::Subscription sound =
        Settings().OnSFXEnabledChanged.Subscribe([&](bool on) { heard.push_back(on ? "sfx on" : "sfx off"); });

    Saving().InitializeOnStartup();

    EXPECT_THAT(capture.Texts(), ElementsAre("欢迎回来，上次游玩的是槽位: 2"));  // opened, not rewritten
    // Both switches are announced at start-up, including sound, which is on. Listeners can
    // therefore take their first state from these events without asking for it.
    EXPECT_THAT(heard, ElementsAre("bgm off", "sfx on"));
    EXPECT_FALSE(Settings().IsBGMEnabled());
    const GameProgress& progress = *Progress().CurrentProgress();
    EXPECT_EQ(progress.PlayerName, "小明");
    EXPECT_TRUE(progress.IsGuideCompleted);
    EXPECT_EQ(progress.PlayedLevelBitmap.size(), 2u);  // the stored length is kept
    // Level 9 is in the second byte (9 / 8 = 1), so the two stored bytes are just enough to hold
    // it.
    EXPECT_TRUE(progress.HasPlayedLevel(9));
    EXPECT_EQ(Progress().GetLastPlayedLevelId("main"), 9);
}

// A damaged current slot: the game starts with a new record there, the damaged file is kept aside, one
// error line names it and the player is told by a toast.
TEST_F(SavingManagerTest, DamagedSlotAtStartUpIsKeptAsideAndReplacedByANewRecord) {
    for (const char* fixture : {"truncated.es3", "garbage.es3", "wrong_types.es3", "empty.es3"}) {
        SCOPED_TRACE(fixture);
        // The folder is emptied for each file, since the round before left a new slot, a copy set
        // aside and a stored slot number that would disturb the counts below.
        std::filesystem::remove_all(folder.Path());
        std::filesystem::create_directory(folder.Path());
        folder.CopyFixture(fixture, "save_slot_0.es3");
        capture.Clear();

        Saving().InitializeOnStartup();

        const auto errors = capture.Texts(engine::LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("save_slot_0.es3"), std::string::npos);
        // The store's own error line stands between the welcome and the manager's notice: the
        // damage is found and the file moved first, and only then does the manager report it.
        EXPECT_THAT(LinesWithoutSaves(),
                    ElementsAre("欢迎回来，上次游玩的是槽位: 0", errors[0], "存档文件已损坏，已移到一旁: save_slot_0.es3"));
        ASSERT_NE(engine::Toast::Current(), nullptr);
        EXPECT_EQ(engine::Toast::Current()->Message(), SavingManager::DamagedToast);
        const auto aside = folder.NamesStartingWith("save_slot_0.es3.damaged-");
        ASSERT_EQ(aside.size(), 1u);
        std::ifstream original(std::filesystem::path(TANDLE_FIXTURE_DIR) / "save" / fixture, std::ios::binary);
        // The copy is compared byte for byte with the file it came from; the empty braces are the
        // end-of-stream iterator.
        EXPECT_EQ(folder.Read(aside[0]), std::string(std::istreambuf_iterator<char>(original), {}));
        ASSERT_TRUE(StoredRecord(0));
        EXPECT_EQ(StoredRecord(0)->PlayerName, "");
        EXPECT_FALSE(Progress().CurrentProgress()->IsGuideCompleted);
    }
}

TEST_F(SavingManagerTest, ListingGivesEverySlotWithSummariesOnlyForFiles) {
    StoreSlot(0, "甲");
    StoreSlot(2, "乙");
    // Every slot has an entry, and an empty one means that there is nothing to show. Callers can
    // therefore look up 0 to 3 with at() without first asking which files exist.
    const auto slots = SavingManager::GetAllSlotMetaData();
    ASSERT_EQ(slots.size(), 4u);
    ASSERT_TRUE(slots.at(0));
    EXPECT_EQ(slots.at(0)->PlayerName, "甲");
    EXPECT_EQ(slots.at(0)->LastPlayedTime, StoredRecord(0)->LastPlayedTime);
    EXPECT_FALSE(slots.at(1));
    ASSERT_TRUE(slots.at(2));
    EXPECT_EQ(slots.at(2)->PlayerName, "乙");
    EXPECT_FALSE(slots.at(3));
}

// Listing is a query: damaged slots show no summary and stay where they are.
TEST_F(SavingManagerTest, ListingMovesNoFile) {
    StoreSlot(0, "甲");
    folder.CopyFixture("garbage.es3", "save_slot_1.es3");
    folder.CopyFixture("wrong_types.es3", "save_slot_2.es3");
    std::filesystem::create_directory(folder.Path() / "save_slot_3.es3");
    const auto before = folder.Names();
    const auto slots = SavingManager::GetAllSlotMetaData();
    ASSERT_TRUE(slots.at(0));
    EXPECT_FALSE(slots.at(1));
    EXPECT_FALSE(slots.at(3));
    // Loading these slots would move the damaged ones aside and change the names, so the listing
    // has to use a way of reading that leaves files in place.
    EXPECT_EQ(folder.Names(), before);
}

TEST_F(SavingManagerTest, StartUpOpensASaveOfAnEarlierBuild) {
    folder.CopyFixture("earlier_build/save_slot_2.es3", "save_slot_2.es3");
    folder.CopyFixture("earlier_build/default_store.es3", "default_store.es3");
    Saving().InitializeOnStartup();
    // The slot number comes from the copied default store; without that file start-up would choose
    // slot 0.
    EXPECT_EQ(Saving().CurrentSlotIndex(), 2);
    EXPECT_EQ(Progress().CurrentProgress()->PlayerName, "小明");
    EXPECT_TRUE(Progress().CurrentProgress()->HasPlayedLevel(79999));
    EXPECT_FALSE(Settings().IsBGMEnabled());
    EXPECT_TRUE(capture.Texts(engine::LogLevel::Error).empty());
}

// A slot of the format before the colour-blind switch and the statistics: they load as their
// defaults, nothing counts as damage and the file stays where it is.
TEST_F(SavingManagerTest, StartUpOpensASaveWrittenBeforeStatistics) {
    folder.CopyFixture("format_1/save_slot_0.es3", "save_slot_0.es3");
    folder.CopyFixture("format_1/default_store.es3", "default_store.es3");
    const auto before = folder.Names();
    Saving().InitializeOnStartup();
    const GameProgress* progress = Progress().CurrentProgress();
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->PlayerName, "小红");
    EXPECT_TRUE(progress->HasPlayedLevel(40001));
    EXPECT_FALSE(progress->IsColorBlindMode);
    EXPECT_FALSE(Settings().IsColorBlindMode());
    EXPECT_EQ(progress->Statistics, PlayStatistics{});
    // Unchanged names mean that no copy was set aside and no new slot or store file was made just
    // by opening the old save.
    EXPECT_EQ(folder.Names(), before);
    EXPECT_TRUE(capture.Texts(engine::LogLevel::Error).empty());
}

TEST_F(SavingManagerTest, ColorBlindSwitchStatisticsAndTheFailedLevelSurviveASave) {
    Saving().InitializeOnStartup();
    Progress().SetColorBlindMode(true);
    Progress().RecordLevelWon(5, "", 3, true, 20000);
    LevelInProgress failed{.LevelId = 6, .Category = "Main", .Guesses = "一二三四", .HintStates = {0, 0, 2, 1}, .RetryCount = 1};
    Progress().RecordLevelFailed(failed);
    // No save is asked for here. The record is read back from disk, so the three calls above must
    // have stored their changes themselves.
    const auto stored = StoredRecord(Saving().CurrentSlotIndex());
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->IsColorBlindMode);
    EXPECT_EQ(stored->Statistics, Progress().Statistics());
    // One level won and one failed make 2: a failed level counts as played as well.
    EXPECT_EQ(stored->Statistics.LevelsPlayed, 2);
    EXPECT_EQ(stored->Statistics.WinsAfter(3), 1);
    EXPECT_EQ(stored->Statistics.LastDailyWinDay, 20000);
    EXPECT_EQ(stored->InProgress, failed);
}

TEST_F(SavingManagerTest, DeletingTheOnlySlotWithProgressIsRefused) {
    Saving().InitializeOnStartup();
    capture.Clear();
    EXPECT_FALSE(Saving().DeleteSave(0));
    // Slot 1 has no file, yet it gets the same refusal and log line as slot 0. With only one slot
    // holding progress, that rule answers before the question whether there is anything to delete.
    EXPECT_FALSE(Saving().DeleteSave(1));
    EXPECT_THAT(capture.Texts(), ElementsAre("无法删除存档：至少需要保留一个存档槽位有进度。",
                                             "无法删除存档：至少需要保留一个存档槽位有进度。"));
    EXPECT_TRUE(SlotFileExists(0));
}

TEST_F(SavingManagerTest, DeletingAnotherSlotKeepsTheCurrentOne) {
    Saving().InitializeOnStartup();
    StoreSlot(1, "乙");
    capture.Clear();
    EXPECT_TRUE(Saving().DeleteSave(1));
    EXPECT_THAT(capture.Texts(), ElementsAre("槽位 1 已删除"));
    EXPECT_FALSE(SlotFileExists(1));
    EXPECT_EQ(Saving().CurrentSlotIndex(), 0);
    EXPECT_FALSE(Saving().DeleteSave(3) && SlotFileExists(3));
}

TEST_F(SavingManagerTest, DeletingASlotWithoutAFileAnswersFalseSilently) {
    Saving().InitializeOnStartup();
    StoreSlot(1, "乙");
    capture.Clear();
    // Two slots hold progress here, so the rule about the last one does not apply, and an empty
    // slot is answered with false and no log line.
    EXPECT_FALSE(Saving().DeleteSave(3));
    EXPECT_TRUE(capture.Texts().empty());
}

TEST_F(SavingManagerTest, DeletingTheCurrentSlotSwitchesToTheOtherOne) {
    Saving().InitializeOnStartup();
    StoreSlot(1, "乙");
    capture.Clear();
    EXPECT_TRUE(Saving().DeleteSave(0));
    // The file is deleted before the switch, and the closing line names the slot the manager chose
    // by itself. The switch must not write the old progress back into slot 0, which the next check
    // covers.
    EXPECT_THAT(capture.Texts(), ElementsAre("槽位 0 已删除", "已切换到槽位: 1", "当前槽位已删除，切换到槽位: 1"));
    EXPECT_FALSE(SlotFileExists(0));
    EXPECT_EQ(Saving().CurrentSlotIndex(), 1);
    // The stored number has to follow as well, or the next start-up would open the deleted slot
    // and make a new record in it.
    EXPECT_EQ(StoredLastSlot(), 1);
    EXPECT_EQ(Progress().PlayerName(), "乙");
}

TEST_F(SavingManagerTest, SwitchingToAnEmptySlotCreatesARecordThere) {
    Saving().InitializeOnStartup();
    Progress().MarkLevelAsPlayed(4, "main");
    capture.Clear();
    Saving().SwitchSlot(3);
    EXPECT_THAT(LinesWithoutSaves(), ElementsAre("存档文件不存在，创建新进度...", "已切换到槽位: 3"));
    EXPECT_EQ(Saving().CurrentSlotIndex(), 3);
    EXPECT_EQ(StoredLastSlot(), 3);
    ASSERT_TRUE(StoredRecord(3));
    // The level was marked in slot 0 only. The new record must not inherit it, and slot 0 must
    // still have it on disk, so progress may not leak either way in a switch.
    EXPECT_FALSE(Progress().HasPlayedLevel(4));
    EXPECT_TRUE(StoredRecord(0)->HasPlayedLevel(4));
}

TEST_F(SavingManagerTest, CreatingOverAnExistingSlotReplacesItsProgress) {
    Saving().InitializeOnStartup();
    Saving().SwitchSlot(1);
    Progress().MarkLevelAsPlayed(4, "main");
    // Leaves slot 1 with a level on record and makes it a slot that is not current, so the
    // creation below has both to replace old progress and to move to that slot.
    Saving().SwitchSlot(0);
    capture.Clear();

    Saving().CreateNewSaveInSlot(1, "  新玩家 ");
    EXPECT_THAT(LinesWithoutSaves(), ElementsAre("在槽位 1 创建了新的存档"));
    EXPECT_EQ(Saving().CurrentSlotIndex(), 1);
    // The name is stored exactly as given, spaces included; this call does no trimming.
    EXPECT_EQ(Progress().PlayerName(), "  新玩家 ");
    EXPECT_FALSE(Progress().HasPlayedLevel(4));
    EXPECT_FALSE(StoredRecord(1)->HasPlayedLevel(4));
    EXPECT_EQ(StoredLastSlot(), 1);
}

TEST_F(SavingManagerTest, RenamingAnotherSlotRewritesItAndTheNextStartUpOpensIt) {
    Saving().InitializeOnStartup();
    StoreSlot(2, "旧名");
    Progress().UpdatePlayerName("当前");
    capture.Clear();

    Saving().EditPlayerName(2, "新名");
    EXPECT_THAT(LinesWithoutSaves(), ElementsAre("槽位 2 的玩家名称已更新为: 新名"));
    // Only the renamed slot is written. Saving the current slot as well would give 2.
    EXPECT_EQ(SaveCount(), 1u);
    EXPECT_EQ(StoredRecord(2)->PlayerName, "新名");
    EXPECT_EQ(SavingManager::GetAllSlotMetaData().at(2)->PlayerName, "新名");
    EXPECT_EQ(Saving().CurrentSlotIndex(), 0);
    EXPECT_EQ(Progress().PlayerName(), "当前");

    // Renaming slot 2 saved it, and a save stores its slot as the last one played. The running
    // manager stays on slot 0, while a new one reads the stored number and opens slot 2, loading
    // it into the same progress service.
    SavingManager nextRun;  // a fresh slot keeper, as the next start-up has
    nextRun.InitializeOnStartup();
    EXPECT_EQ(nextRun.CurrentSlotIndex(), 2);
    EXPECT_EQ(Progress().PlayerName(), "新名");
}

TEST_F(SavingManagerTest, RenamingAnotherSlotWithoutAFileIsRefused) {
    Saving().InitializeOnStartup();
    capture.Clear();
    Saving().EditPlayerName(3, "名");
    EXPECT_THAT(capture.Texts(), ElementsAre("槽位 3 没有存档，无法更新玩家名称"));
    // A rename must not create the slot, which would leave a save with a name and no game behind
    // it.
    EXPECT_FALSE(SlotFileExists(3));
}

TEST_F(SavingManagerTest, RenamingTheCurrentSlotGoesThroughTheProgressService) {
    Saving().InitializeOnStartup();
    capture.Clear();
    Saving().EditPlayerName(0, "小红");
    EXPECT_THAT(LinesWithoutSaves(), ElementsAre("当前槽位 0 的玩家名称已更新为: 小红"));
    EXPECT_EQ(StoredRecord(0)->PlayerName, "小红");

    capture.Clear();
    Saving().EditPlayerName(0, "");
    // The empty name is refused by a single line, with no line claiming an update after it, and
    // the name on disk stays as it was.
    EXPECT_THAT(capture.Texts(), ElementsAre("Player name cannot be empty."));
    EXPECT_EQ(StoredRecord(0)->PlayerName, "小红");
}

TEST_F(SavingManagerTest, InvalidSlotNumbersAreRefusedAndChangeNothing) {
    Saving().InitializeOnStartup();
    const auto namesBefore = folder.Names();
    const std::string fileBefore = folder.Read("save_slot_0.es3");
    capture.Clear();
    GameProgress record;
    // SaveGame stamps the caller's record with the current time. This marker shows that the slot
    // number is checked before the record is touched.
    record.LastPlayedTime = "unchanged";

    Saving().SaveGame(record, -1);
    Saving().SwitchSlot(4);
    Saving().CreateNewSaveInSlot(99, "x");
    EXPECT_FALSE(Saving().DeleteSave(-1));
    Saving().EditPlayerName(4, "x");

    // Five calls give five lines in the order of the calls. The numbers -1 and 4 lie just outside
    // the range 0 to 3, where a check that is off by one would let them through.
    EXPECT_THAT(capture.Texts(), ElementsAre("无效的槽位索引: -1", "无效的槽位索引: 4", "无效的槽位索引: 99",
                                             "无效的槽位索引: -1", "无效的槽位索引: 4"));
    EXPECT_EQ(record.LastPlayedTime, "unchanged");
    EXPECT_EQ(folder.Names(), namesBefore);
    EXPECT_EQ(folder.Read("save_slot_0.es3"), fileBefore);
    EXPECT_EQ(Saving().CurrentSlotIndex(), 0);
}

TEST_F(SavingManagerTest, SavingStampsTheCallersRecordAndRemembersTheSlot) {
    Saving().InitializeOnStartup();
    GameProgress record;
    record.LastPlayedTime = "old";
    record.LastPlayedTimestamp = 1;
    Saving().SaveGame(record, 2);
    // The stamp goes into the caller's own object before it is written, so the record in memory
    // and the stored one are equal afterwards.
    EXPECT_NE(record.LastPlayedTime, "old");
    EXPECT_GT(record.LastPlayedTimestamp, 1);
    EXPECT_EQ(*StoredRecord(2), record);
    EXPECT_EQ(StoredLastSlot(), 2);
    // Saving into slot 2 changes the stored number but not the current slot; only switching,
    // creating or deleting moves that.
    EXPECT_EQ(Saving().CurrentSlotIndex(), 0);
}

TEST_F(SavingManagerTest, ASaveThatCannotBeWrittenIsNotReportedAsDone) {
    Saving().InitializeOnStartup();
    folder.Write("blocker", "a file where the save folder would have to be");
    // A folder cannot be made below a regular file, so every write fails here, even for a user
    // whom file permissions would not stop.
    engine::SaveStore::SetFolder(folder.Path() / "blocker" / "saves");
    capture.Clear();
    GameProgress record;
    Saving().SaveGame(record, 1);
    EXPECT_EQ(SaveCount(), 0u);
    EXPECT_EQ(capture.Texts(engine::LogLevel::Error).size(), 1u);
    // The folder is set back before the last check, so the slot number is read from the files
    // written at start-up. It must still be 0, not the slot whose save failed.
    engine::SaveStore::SetFolder(folder.Path());
    EXPECT_EQ(StoredLastSlot(), 0);
}

TEST_F(SavingManagerTest, ASlotThatCannotBeCreatedIsNotReportedAsCreated) {
    Saving().InitializeOnStartup();
    folder.Write("blocker", "a file where the save folder would have to be");
    engine::SaveStore::SetFolder(folder.Path() / "blocker" / "saves");
    capture.Clear();
    Saving().CreateNewSaveInSlot(2, "新玩家");
    EXPECT_FALSE(capture.Contains("在槽位 2 创建了新的存档"));
    EXPECT_EQ(capture.Texts(engine::LogLevel::Error).size(), 1u);
    // The move to the new slot depends on the write having succeeded. Otherwise the game would go
    // on in a slot that has no file.
    EXPECT_EQ(Saving().CurrentSlotIndex(), 0) << "the current slot stays where it was";
    engine::SaveStore::SetFolder(folder.Path());
}

TEST_F(SavingManagerTest, SlotFileNamesFollowTheSlotNumber) {
    EXPECT_EQ(SavingManager::GetSaveFileName(0), "save_slot_0.es3");
    EXPECT_EQ(SavingManager::GetSaveFileName(3), "save_slot_3.es3");
    // No start-up has run in this test, so no slot has a file and the search answers -1, which is
    // no valid slot number.
    EXPECT_EQ(Saving().FirstOtherSlotWithProgress(), -1);
}

}  // namespace

}  // namespace game
