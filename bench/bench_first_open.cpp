// The game as a player first meets it, at 1080x1920 offscreen on the cooked content: every panel and
// screen opened for the first time (bench/fixtures/first-open.script), played by the real executable
// with its frame-time record. Reports the worst frame's main-thread milliseconds and the number of
// frames over the 16.7 ms budget of 60 frames a second (the worst of all runs, the mean count per run).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

void BM_FirstOpenOfEveryScreen(benchmark::State& state) {
    const std::string work = (std::filesystem::temp_directory_path() / "tandle-bench-first-open").string();
    double worst = 0, over = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(work);
        std::filesystem::create_directories(work);
        std::filesystem::copy(std::string(TANDLE_SOURCE_DIR) + "/tests/fixtures/screens/saves/tutorial-done", work + "/data",
                              std::filesystem::copy_options::recursive);
        const std::string command = "cd '" + work + "' && '" + TANDLE_BINARY_DIR + "/app/tandle' --headless --size 1080x1920 --script '" +
                                    TANDLE_SOURCE_DIR + "/bench/fixtures/first-open.script' --data-dir data --frame-log frames.txt >run.log 2>&1";
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError(("the run failed: see " + work + "/run.log").c_str());
            return;
        }
        std::ifstream log(work + "/frames.txt");
        unsigned long long frame = 0;
        double ms = 0;
        while (log >> frame >> ms) {
            worst = std::max(worst, ms);
            over += ms > 1000.0 / 60 ? 1 : 0;
        }
    }
    state.counters["worst_frame_ms"] = worst;
    state.counters["frames_over_16.7ms"] = over / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FirstOpenOfEveryScreen)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
