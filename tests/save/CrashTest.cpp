// A save killed at any moment leaves the slot file whole: a child process saves in a loop, reporting
// each finished save through a pipe, and is killed with SIGKILL at random moments counted from those
// reports; after each kill the file parses and holds one complete record, the last reported one or a
// newer one, never a mix and never an empty file. Counting from the reports, not from the clock,
// keeps the test meaningful however slowly the child runs (under a sanitizer, on a loaded machine).
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include <nlohmann/json.hpp>

#include "ManagerTestBase.h"

namespace game {

namespace {

// Every field of generation k says k, so a record mixed from two saves cannot pass Generation().
GameProgress RecordOfGeneration(int k) {
    GameProgress progress;
    progress.PlayerName = "gen-" + std::to_string(k);
    std::fill(progress.PlayedLevelBitmap.begin(), progress.PlayedLevelBitmap.end(), static_cast<std::uint8_t>(k));
    std::fill(progress.UnlockedHintBitmap.begin(), progress.UnlockedHintBitmap.end(), static_cast<std::uint8_t>(~k));
    progress.LastPlayedLevelPerCategory["gen"] = k;
    return progress;
}

// The record's generation when all its fields agree on one, else -1.
int Generation(const GameProgress& progress) {
    const auto it = progress.LastPlayedLevelPerCategory.find("gen");
    if (it == progress.LastPlayedLevelPerCategory.end()) return -1;
    const int k = it->second;
    const GameProgress expected = RecordOfGeneration(k);
    const bool whole = progress.PlayerName == expected.PlayerName &&
                       progress.PlayedLevelBitmap == expected.PlayedLevelBitmap &&
                       progress.UnlockedHintBitmap == expected.UnlockedHintBitmap;
    return whole ? k : -1;
}

// Saves generation after generation, writing each finished generation to `reports`; ends when the
// parent stops listening.
[[noreturn]] void SaveForever(SavingManager& saving, int from, int reports) {
    for (int k = from;; ++k) {
        GameProgress progress = RecordOfGeneration(k);
        saving.SaveGame(progress, 0);
        if (::write(reports, &k, sizeof k) != static_cast<ssize_t>(sizeof k)) ::_exit(0);
    }
}

// The next generation the child reports finished, or -1 when it ended or stayed silent for a minute
// (a hang, not a slow run).
int NextReport(int reports) {
    pollfd ready{reports, POLLIN, 0};
    int k = -1;
    if (::poll(&ready, 1, 60'000) != 1 || ::read(reports, &k, sizeof k) != static_cast<ssize_t>(sizeof k)) return -1;
    return k;
}

using CrashTest = ManagerTestBase;

TEST_F(CrashTest, KilledSavesLeaveTheOldOrTheNewRecord) {
    GameProgress first = RecordOfGeneration(0);
    Saving().SaveGame(first, 0);
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> savesBeforeKill(1, 3);
    std::uniform_int_distribution<int> delayMicroseconds(0, 3000);  // into the next save, or beyond it
    int last = 0;
    for (int kill = 0; kill < 50; ++kill) {
        SCOPED_TRACE(kill);
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            SaveForever(Saving(), last + 1, pipeEnds[1]);
        }
        ::close(pipeEnds[1]);
        int reported = -1;
        for (int saves = savesBeforeKill(random); saves > 0; --saves) reported = NextReport(pipeEnds[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        ::close(pipeEnds[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        ASSERT_GT(reported, last) << "the child reported no finished save";

        const std::string bytes = folder.Read("save_slot_0.es3");
        ASSERT_FALSE(bytes.empty());
        const auto json = nlohmann::json::parse(bytes, nullptr, false);
        ASSERT_FALSE(json.is_discarded()) << "the slot file does not parse";
        const auto stored = StoredRecord(0);
        ASSERT_TRUE(stored);
        const int generation = Generation(*stored);
        ASSERT_GE(generation, reported) << "a mixed record, or one older than a finished save";
        EXPECT_EQ(json["PlayerName"], stored->PlayerName);  // the copies agree with the record
        EXPECT_EQ(json["LastPlayedTime"], stored->LastPlayedTime);
        last = generation;
    }
    EXPECT_TRUE(capture.Texts(engine::LogLevel::Error).empty());
    EXPECT_TRUE(folder.NamesStartingWith("save_slot_0.es3.damaged").empty());
}

}  // namespace

}  // namespace game
