// The built programs on a save folder: tandle opens (or makes) the last used slot at start-up, and
// tandle-cli save lists and shows slots without changing the folder.
#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <cstdio>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "SaveTestFolder.h"
#include "game/DataTypes/GameProgress.h"

namespace {

using ::testing::HasSubstr;

// An exitCode of -1 means that no ordinary exit status was obtained, which matches none of the
// codes the tests expect.
struct Output {
    int exitCode;
    std::string text;  // what the program printed on stdout
};

// Runs the command through the shell and reads its output to the end before pclose collects the
// status. Reading first matters: a program with more output than the pipe holds would block on
// writing and never end.
Output RunCommand(const std::string& command) {
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return {-1, ""};
    std::string text;
    char buffer[4096];
    // Appends by the count fread returned, so a zero byte in the output doesn't cut the text
    // short; a count of 0 ends the loop.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    const int status = ::pclose(pipe);
    // pclose gives a wait status, not an exit code, so it has to be unpacked; exit code 2, for
    // example, isn't the number 2 in it.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text};
}

// stdout only, or with stderr after it when `withErrors`.
Output RunBuilt(const std::string& program, const std::string& arguments, bool withErrors = false) {
    // popen captures stdout alone, so stderr is seen only when the shell joins it to the same
    // pipe.
    return RunCommand(std::string(TANDLE_BINARY_DIR) + "/" + program + " " + arguments +
                      (withErrors ? " 2>&1" : " 2>/dev/null"));
}

// Each test gets its own fixture object. The programs are given the folder by --data-dir, while
// engine::SaveStore calls in the test process work on the same folder, so either side can read
// what the other wrote.
class CommandLineTest : public ::testing::Test {
protected:
    // RunCommand waits for the program to end, so the run is limited to five frames and needs no
    // display.
    Output Game() { return RunBuilt("app/tandle", "--headless --frames 5 --data-dir " + folder.Path().string()); }
    Output Cli(const std::string& arguments, bool withErrors = false) {
        return RunBuilt("tools/tandle-cli/tandle-cli", "save " + arguments + " --data-dir " + folder.Path().string(),
                        withErrors);
    }
    SaveTestFolder folder;
};

TEST_F(CommandLineTest, TheGameWritesSlotZeroIntoAnEmptyDataFolder) {
    ASSERT_EQ(Game().exitCode, 0);
    ASSERT_TRUE(std::filesystem::exists(folder.Path() / "save_slot_0.es3"));
    // The fallback -1 is no valid slot, so a missing entry can't be mistaken for slot 0.
    EXPECT_EQ(engine::SaveStore::LoadOr<std::int32_t>("LastPlayedSlotIndex", -1), 0);
    const auto slot = nlohmann::json::parse(folder.Read("save_slot_0.es3"));
    EXPECT_EQ(slot["PlayerName"], "");
    EXPECT_EQ(slot["GameProgress"]["IsGuideCompleted"], false);
}

TEST_F(CommandLineTest, TheGameKeepsADamagedSlotAsideAndStartsAfresh) {
    folder.CopyFixture("truncated.es3", "save_slot_0.es3");
    ASSERT_EQ(Game().exitCode, 0);
    // The name is matched by its start because the part after "damaged-" differs from run to run.
    // Exactly one match means the bad file was kept once.
    EXPECT_EQ(folder.NamesStartingWith("save_slot_0.es3.damaged-").size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(folder.Read("save_slot_0.es3"))["PlayerName"], "");
}

TEST_F(CommandLineTest, SaveListShowsEverySlot) {
    folder.CopyFixture("valid_slot.es3", "save_slot_2.es3");
    engine::SaveStore::Save<std::int32_t>("LastPlayedSlotIndex", 2);
    const auto run = Cli("list");
    EXPECT_EQ(run.exitCode, 0);
    // One string spans all four slot lines, so their order and the absence of lines between them
    // are checked too.
    EXPECT_THAT(run.text, HasSubstr("slot 0: no progress\nslot 1: no progress\n"
                                    "slot 2: 小明, last played 2026-03-07 14:05 (last used)\nslot 3: no progress\n"));
}

TEST_F(CommandLineTest, SaveShowListsPlayedLevelsAsIds) {
    folder.CopyFixture("valid_slot.es3", "save_slot_1.es3");
    const auto text = Cli("show 1");
    EXPECT_EQ(text.exitCode, 0);
    EXPECT_THAT(text.text, HasSubstr("player name: 小明\n"));
    EXPECT_THAT(text.text, HasSubstr("played levels (2): 0 9\n"));
    EXPECT_THAT(text.text, HasSubstr("music: off\n"));

    const auto json = Cli("show 1 --json");
    ASSERT_EQ(json.exitCode, 0);
    const auto record = nlohmann::json::parse(json.text);
    // The JSON form also gives ids, not the bitmap bytes the record stores; with no hints unlocked
    // it gives an empty array, not null.
    EXPECT_EQ(record["PlayedLevels"], nlohmann::json::array({0, 9}));
    EXPECT_EQ(record["UnlockedHints"], nlohmann::json::array());
    EXPECT_EQ(record["LastPlayedLevelPerCategory"]["main"], 9);
}

// Exit code 1 is for a valid slot that can't be shown, whether damaged (3) or without a file (2).
// Code 2 is for a wrong call: slot 4 is past the last slot, 3, the number is missing, or the
// option is unknown.
TEST_F(CommandLineTest, SaveShowRefusesBadSlotsAndLeavesDamagedFilesInPlace) {
    folder.CopyFixture("garbage.es3", "save_slot_3.es3");
    EXPECT_EQ(Cli("show 3").exitCode, 1);
    EXPECT_EQ(Cli("show 2").exitCode, 1);
    EXPECT_EQ(Cli("show 4").exitCode, 2);
    EXPECT_EQ(Cli("show").exitCode, 2);
    EXPECT_EQ(Cli("list --bogus").exitCode, 2);
    // Comparing the whole listing shows that the tool neither set the damaged file aside nor
    // created one for the empty slot.
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"save_slot_3.es3"});
}

// A damaged slot the game kept aside comes back with save restore: listed first, then put back, the
// file in its place kept aside in turn; the game then opens it.
TEST_F(CommandLineTest, SaveRestoreListsKeptCopiesAndPutsOneBack) {
    game::GameProgress progress;
    progress.PlayerName = "甲";
    progress.MarkLevelAsPlayed(4);
    engine::SaveStore::Save("GameProgress", progress, "save_slot_0.es3");
    // These bytes are taken before the game runs, and the restored file is later compared with
    // them byte for byte.
    const std::string good = folder.Read("save_slot_0.es3");
    folder.Write("save_slot_0.es3.damaged-20260101-000000", good);  // once damaged, since mended
    ASSERT_EQ(Game().exitCode, 0);                                  // plays on slot 0 as it is

    const Output listed = Cli("restore 0");
    EXPECT_EQ(listed.exitCode, 0);
    EXPECT_THAT(listed.text, HasSubstr("1 kept copy"));
    EXPECT_THAT(listed.text, HasSubstr("save_slot_0.es3.damaged-20260101-000000"));

    // Breaks the current file with recognisable content, so the test can tell that this file, and
    // not the good one, ends up under the "replaced-" name.
    folder.Write("save_slot_0.es3", "{broken");
    EXPECT_EQ(Cli("restore 0 save_slot_0.es3.damaged-20260101-000000").exitCode, 0);
    EXPECT_EQ(folder.Read("save_slot_0.es3"), good);
    const auto replaced = folder.NamesStartingWith("save_slot_0.es3.replaced-");
    ASSERT_EQ(replaced.size(), 1u);
    EXPECT_EQ(folder.Read(replaced[0]), "{broken");
    const Output shown = Cli("show 0 --json");
    ASSERT_EQ(shown.exitCode, 0);
    EXPECT_EQ(nlohmann::json::parse(shown.text)["PlayedLevels"], nlohmann::json::array({4}));

    // A copy belonging to slot 1 is refused for slot 0 with code 1, while a slot out of range or
    // left out is a wrong call with code 2.
    EXPECT_EQ(Cli("restore 0 save_slot_1.es3.damaged-20260101-000000").exitCode, 1);
    EXPECT_EQ(Cli("restore 5").exitCode, 2);
    EXPECT_EQ(Cli("restore").exitCode, 2);
}

// On a terminal a player name cannot send escapes to it; piped, the bytes stay as stored.
TEST_F(CommandLineTest, PlainOutputEscapesControlCharactersOnATerminalOnly) {
    game::GameProgress progress;
    // Holds a title-setting sequence ended by BEL, a colour sequence, and U+009B, the
    // one-character form of ESC [, encoded in UTF-8 as c2 9b. The Chinese character between them
    // must come through unescaped.
    progress.PlayerName = "\x1b]0;owned\x07\x1b[31m红\xc2\x9b";
    // Stores the record and the two copies beside it, the same three entries as
    // ManagerTestBase::StoreSlot, so the name is there whether a command reads the record or the
    // copy.
    ASSERT_TRUE(engine::SaveStore::Save<game::GameProgress>("GameProgress", progress, "save_slot_1.es3"));
    ASSERT_TRUE(engine::SaveStore::Save<std::string>("PlayerName", progress.PlayerName, "save_slot_1.es3"));
    ASSERT_TRUE(engine::SaveStore::Save<std::string>("LastPlayedTime", progress.LastPlayedTime, "save_slot_1.es3"));
    const std::string escaped = "\\x1b]0;owned\\x07\\x1b[31m红\\u009b";
    for (const char* command : {"list", "show 1"}) {
        SCOPED_TRACE(command);
        EXPECT_THAT(Cli(command).text, HasSubstr(progress.PlayerName));
        // script(1) runs the command on a pseudo-terminal.
        const std::string onTerminal = RunCommand("script -qec \"'" + std::string(TANDLE_BINARY_DIR) +
                                                  "/tools/tandle-cli/tandle-cli' save " + command + " --data-dir '" +
                                                  folder.Path().string() + "'\" /dev/null 2>/dev/null")
                                           .text;
        EXPECT_THAT(onTerminal, HasSubstr(escaped));
        EXPECT_EQ(onTerminal.find('\x1b'), std::string::npos);
    }
}

// Things in place of save files that once hung, crashed or bloated the game: each is reported for what
// it is; the tools leave it be, the game moves it aside and starts afresh.
TEST_F(CommandLineTest, OddThingsInPlaceOfSavesAreReportedAndNeverHang) {
    // This is well-formed JSON of about 200,000 bytes, so it has to be refused for its depth and
    // not for a syntax error.
    const std::string deep = "{\"X\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    const struct {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        const char* what;
    } cases[] = {
        {"fifo", [](const std::filesystem::path& at) { ::mkfifo(at.c_str(), 0600); }, "is a FIFO"},
        {"folder", [](const std::filesystem::path& at) { std::filesystem::create_directory(at); }, "is a folder, not a file"},
        {"nested", [&](const std::filesystem::path& at) { std::ofstream(at) << deep; }, "nested more than 64 levels"},
    };
    for (const auto& c : cases) {
        for (const char* file : {"save_slot_0.es3", "default_store.es3"}) {
            SCOPED_TRACE(std::string(c.name) + " as " + file);
            // The fixture's folder lasts for the whole test, so it is emptied before each of the
            // six combinations; otherwise leftovers would upset the exact listing below.
            std::filesystem::remove_all(folder.Path());
            std::filesystem::create_directory(folder.Path());
            c.make(folder.Path() / file);

            // Stderr is captured as well, so the report counts on whichever stream it is printed.
            const Output list = Cli("list", true);
            EXPECT_EQ(list.exitCode, 0);
            EXPECT_THAT(list.text, HasSubstr(c.what));
            // Only the slot file can be asked for with show; default_store.es3 belongs to no slot.
            if (std::string(file) == "save_slot_0.es3") {
                EXPECT_THAT(list.text, HasSubstr("slot 0: no progress"));
                const Output show = Cli("show 0", true);
                EXPECT_EQ(show.exitCode, 1);
                EXPECT_THAT(show.text, HasSubstr(c.what));
            }
            // Checked before the game runs, because the game, unlike the tools, does move the odd
            // entry aside.
            EXPECT_EQ(folder.Names(), std::vector<std::string>{file});

            EXPECT_EQ(Game().exitCode, 0);
            EXPECT_EQ(folder.NamesStartingWith(std::string(file) + ".damaged-").size(), 1u);
            // The limit of 65,536 bytes is well below the nested file's 200,000, so passing means
            // a new slot was written without the old content.
            EXPECT_LT(std::filesystem::file_size(folder.Path() / "save_slot_0.es3"), 64u * 1024);
        }
    }
}

}  // namespace
