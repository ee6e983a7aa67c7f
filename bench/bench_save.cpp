// SavingManager::SaveGame of a record with 5,000 played levels (and 5,000 unlocked hints) into a slot
// that already holds an older record: a full, atomic rewrite of the slot file (the default store holds
// the slot already and is not rewritten). Measured without the fsync calls (durability off) and with
// them (the game's setting). Then a won level through the progress service, durable: one save for
// the played mark and the statistics together, beside two changes saved one by one (what a win cost
// when each was its own save).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>

#include "game/DataTypes/GameProgress.h"
#include "game/Managers/SavingManager.h"
#include "game/Managers/UserProgressManager.h"
#include "engine/core/FakeClock.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/save/SaveStore.h"

namespace game {

namespace {

GameProgress RecordWithPlayedLevels(int count) {
    GameProgress progress;
    progress.PlayerName = "基准测试";
    for (int id = 0; id < count; ++id) {
        progress.MarkLevelAsPlayed(id * 7);
        progress.MarkHintAsUnlocked(id * 3);
    }
    progress.SetLastPlayedLevel("main", count);
    return progress;
}

void SaveGame(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    std::string pattern = (std::filesystem::temp_directory_path() / "bench-save-XXXXXX").string();
    const std::filesystem::path folder = ::mkdtemp(pattern.data());
    engine::SaveStore::SetFolder(folder);
    engine::SaveStore::SetDurable(state.range(0) != 0);
    engine::FakeClock clock;
    engine::Runtime runtime(clock);
    auto* saving = SavingManager::Instance();
    GameProgress progress = RecordWithPlayedLevels(5000);
    saving->SaveGame(progress, 0);
    for (auto _ : state) saving->SaveGame(progress, 0);
    state.SetLabel(state.range(0) ? "with fsync" : "without fsync");
    engine::SaveStore::SetDurable(true);
    std::filesystem::remove_all(folder);
}

BENCHMARK(SaveGame)->Arg(0)->Arg(1)->ArgName("durable")->Unit(benchmark::kMicrosecond);

void LevelWon(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    std::string pattern = (std::filesystem::temp_directory_path() / "bench-save-XXXXXX").string();
    const std::filesystem::path folder = ::mkdtemp(pattern.data());
    engine::SaveStore::SetFolder(folder);
    engine::FakeClock clock;
    engine::Runtime runtime(clock);
    auto* saving = SavingManager::Instance();
    GameProgress progress = RecordWithPlayedLevels(5000);
    saving->SaveGame(progress, 0);
    saving->InitializeOnStartup();
    auto* user = UserProgressManager::Instance();
    const bool separately = state.range(0) != 0;
    for (auto _ : state) {
        if (separately) {
            user->MarkLevelAsPlayed(3, "main");
            user->RecordLevelFailed({});  // a second save of the record
        } else {
            user->RecordLevelWon(3, "main", 2, false, 0);
        }
    }
    state.SetLabel(separately ? "two saves (mark, then count)" : "one save");
    std::filesystem::remove_all(folder);
}

BENCHMARK(LevelWon)->Arg(0)->Arg(1)->ArgName("separately")->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace game
