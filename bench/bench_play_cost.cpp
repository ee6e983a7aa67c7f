// What a short session costs the machine: the keyboard-lift script (tests/fixtures/screens, level 0
// with the keyboard opened over 0, 1, 2 and 6 guesses, four screenshots) played by the real
// executable at 1080x1920 from a save past the tutorial, offscreen and in a real window under Xvfb
// (no GPU). Reports the peak memory (max RSS; in the window, the largest of the game and its X
// server), the CPU time and the CPU time over the wall time ("core"), from the start to the exit.
// Goals: under 90 MB offscreen; under 100 MB and 0.15 core in the window. That script types a whole
// phrase a frame, so start-up dominates it; bench/fixtures/typing-pace.script types in the window at
// a player's pace (five letters a second for about 16 s) for the cost of typing itself.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

struct Cost {
    bool ok = false;
    double peakMb = 0, cpuSeconds = 0, wallSeconds = 0;
};

double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

// Runs the shell command and measures it with everything it started and waited for.
Cost Measure(const std::string& command) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child) return {};
    Cost cost;
    cost.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    cost.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    cost.peakMb = static_cast<double>(usage.ru_maxrss) / 1024;
    cost.cpuSeconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
    return cost;
}

void Play(benchmark::State& state, const std::string& script, const std::string& launcher, const std::string& hostOption) {
    const std::string work = (std::filesystem::temp_directory_path() / "tandle-bench-play-cost").string();
    Cost worst;
    for (auto _ : state) {
        std::filesystem::remove_all(work);
        std::filesystem::create_directories(work);
        std::filesystem::copy(std::string(TANDLE_SOURCE_DIR) + "/tests/fixtures/screens/saves/tutorial-done", work + "/data",
                              std::filesystem::copy_options::recursive);
        const Cost cost = Measure("cd '" + work + "' && " + launcher + " '" + TANDLE_BINARY_DIR + "/app/tandle' " + hostOption +
                                  " --size 1080x1920 --data-dir data --script '" + TANDLE_SOURCE_DIR + "/" + script +
                                  "' >run.log 2>&1");
        if (!cost.ok) {
            state.SkipWithError(("the run failed: see " + work + "/run.log").c_str());
            return;
        }
        worst.peakMb = std::max(worst.peakMb, cost.peakMb);
        worst.cpuSeconds = std::max(worst.cpuSeconds, cost.cpuSeconds);
        worst.wallSeconds = std::max(worst.wallSeconds, cost.wallSeconds);
        state.counters["core"] = std::max(state.counters["core"].value, cost.cpuSeconds / cost.wallSeconds);
    }
    state.counters["peak_MB"] = worst.peakMb;
    state.counters["cpu_s"] = worst.cpuSeconds;
}

const std::string KeyboardLift = "tests/fixtures/screens/keyboard-lift.script";
const std::string XvfbRun = "env -u WAYLAND_DISPLAY xvfb-run -a -s '-screen 0 1280x2048x24'";

bool HasXvfb(benchmark::State& state) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") == 0) return true;
    state.SkipWithError("xvfb-run is not installed (scripts/packages-test.txt has it)");
    return false;
}

void BM_KeyboardLiftOffscreen(benchmark::State& state) { Play(state, KeyboardLift, "", "--headless"); }
BENCHMARK(BM_KeyboardLiftOffscreen)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_KeyboardLiftInAWindow(benchmark::State& state) {
    if (HasXvfb(state)) Play(state, KeyboardLift, XvfbRun, "");
}
BENCHMARK(BM_KeyboardLiftInAWindow)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_TypingAtAPlayersPaceInAWindow(benchmark::State& state) {
    if (HasXvfb(state)) Play(state, "bench/fixtures/typing-pace.script", XvfbRun, "");
}
BENCHMARK(BM_TypingAtAPlayersPaceInAWindow)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

}  // namespace
