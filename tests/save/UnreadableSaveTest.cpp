// Start-up with a save that is there but cannot be read, next to the missing and the damaged one: the
// intact file is never written over, the player is told, the log names the cause.
#include "ManagerTestBase.h"
#include "engine/ui/Toast.h"

namespace game {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

class UnreadableSaveTest : public ManagerTestBase {
protected:
    // Slot 2 with five levels played, the default store naming slot 2, written as the game writes them.
    void StoreFiveLevelsInSlotTwo() {
        GameProgress progress;
        progress.PlayerName = "甲";
        for (int id = 1; id <= 5; ++id) progress.MarkLevelAsPlayed(id);
        engine::SaveStore::SaveAll(SavingManager::GetSaveFileName(2),
                                   {engine::SaveStore::MakeEntry(SavingManager::ProgressKey, progress),
                                    engine::SaveStore::MakeEntry(SavingManager::LastPlayedTimeKey, progress.LastPlayedTime),
                                    engine::SaveStore::MakeEntry(SavingManager::PlayerNameKey, progress.PlayerName)});
        engine::SaveStore::Save<std::int32_t>(SavingManager::LAST_SLOT_KEY, 2);
    }

    // Moves the file to "intact-<name>" and puts a chain of links longer than the system follows in its
    // place, so opening the name fails (ELOOP) while the file itself stays whole at the chain's end: a
    // file that is there but cannot be opened, as with no free descriptor (which the sanitizers' own
    // checks would need too) or an I/O error.
    std::string MakeUnopenable(const std::string& name) {
        const std::string intact = "intact-" + name;
        std::filesystem::rename(folder.Path() / name, folder.Path() / intact);
        std::string next = intact;
        for (int i = 0; i < 45; ++i) {
            const std::string link = "link-" + name + "-" + std::to_string(i);
            std::filesystem::create_symlink(next, folder.Path() / link);
            next = link;
        }
        std::filesystem::create_symlink(next, folder.Path() / name);
        return intact;
    }

    std::vector<std::string> AllBytes() const {
        std::vector<std::string> bytes;
        for (const auto& name : folder.Names()) bytes.push_back(name + "=" + folder.Read(name));
        return bytes;
    }

    std::string ToastMessage() const {
        const auto* toast = engine::Toast::Current();
        return toast && toast->IsShowing() ? toast->Message() : "";
    }
};

struct StartCase {
    const char* name;
    const char* unopenable;                             // the file that cannot be opened at the start
    const char* toast;                                  // what the player is told, "" for nothing
    const char* logged;                                 // a line the log must hold
    const char* notLogged;                              // one it must not
    bool suspended;
};

TEST_F(UnreadableSaveTest, StartUpNeverWritesOverASaveItCouldNotRead) {
    const StartCase cases[] = {
        {"unreadable slot file", "save_slot_2.es3",
         SavingManager::UnreadableToast, "存档文件无法读取: save_slot_2.es3", "存档文件不存在", true},
        {"unreadable default store", "default_store.es3",
         SavingManager::UnreadableToast, "存档文件无法读取: default_store.es3", "Save file not written", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder.Path());
        StoreFiveLevelsInSlotTwo();
        MakeUnopenable(c.unopenable);
        const auto before = AllBytes();
        engine::Runtime run{clock};   // a start of its own: fresh managers
        capture.Clear();
        Saving().InitializeOnStartup();
        EXPECT_EQ(Saving().SavingSuspended(), c.suspended);
        EXPECT_EQ(ToastMessage(), c.toast);
        EXPECT_THAT(capture.Texts(), Contains(HasSubstr(c.logged)));
        EXPECT_THAT(capture.Texts(), Not(Contains(HasSubstr(c.notLogged))));
        // Changes follow, and still nothing is written.
        Progress().MarkGuideCompleted();
        Progress().RecordLevelWon(9, "", 1, false, 0);
        Saving().SaveCurrentSlotIndex();
        EXPECT_EQ(AllBytes(), before);
        EXPECT_EQ(SaveCount(), 0u);
    }
    // Once the files read again, the progress is all there.
    std::filesystem::rename(folder.Path() / "intact-default_store.es3", folder.Path() / "default_store.es3");
    engine::Runtime next{clock};
    Saving().InitializeOnStartup();
    EXPECT_EQ(Saving().CurrentSlotIndex(), 2);
    EXPECT_EQ(GameProgress::SetBits(Progress().CurrentProgress()->PlayedLevelBitmap), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(UnreadableSaveTest, AMissingSlotStartsAfreshSilentlyAndADamagedOneIsKeptAsideWithAToast) {
    {
        SCOPED_TRACE("missing");
        Saving().InitializeOnStartup();
        EXPECT_FALSE(Saving().SavingSuspended());
        EXPECT_EQ(ToastMessage(), "");
        EXPECT_THAT(capture.Texts(), Contains("存档文件不存在，创建新进度..."));
        EXPECT_TRUE(SlotFileExists(0));
    }
    {
        SCOPED_TRACE("damaged");
        StoreFiveLevelsInSlotTwo();
        const std::string original = folder.Read("save_slot_2.es3");
        const std::string damaged = original.substr(0, original.size() / 2);
        folder.Write("save_slot_2.es3", damaged);
        engine::Runtime run{clock};
        capture.Clear();
        Saving().InitializeOnStartup();
        EXPECT_FALSE(Saving().SavingSuspended());
        EXPECT_EQ(ToastMessage(), SavingManager::DamagedToast);
        EXPECT_THAT(capture.Texts(), Contains("存档文件已损坏，已移到一旁: save_slot_2.es3"));
        const auto aside = folder.NamesStartingWith("save_slot_2.es3.damaged-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(folder.Read(aside[0]), damaged);
        EXPECT_TRUE(StoredRecord(2));   // the slot starts anew
    }
}

// A save that cannot be written (a full disk, here a link in the file's place that leads nowhere)
// tells the player at once, and the next save that can be written goes through.
TEST_F(UnreadableSaveTest, ASaveThatCannotBeWrittenIsToldToThePlayer) {
    Saving().InitializeOnStartup();
    capture.Clear();
    std::filesystem::remove(folder.Path() / "save_slot_0.es3");
    std::filesystem::create_symlink("gone/save_slot_0.es3", folder.Path() / "save_slot_0.es3");
    Progress().MarkGuideCompleted();
    EXPECT_EQ(ToastMessage(), SavingManager::WriteFailedToast);
    EXPECT_THAT(capture.Texts(), Contains(HasSubstr("save_slot_0.es3")));
    std::filesystem::remove(folder.Path() / "save_slot_0.es3");
    Progress().RecordLevelWon(3, "", 1, false, 0);
    EXPECT_TRUE(StoredRecord(0));
}

}  // namespace
}  // namespace game
