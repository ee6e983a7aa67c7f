#pragma once
// QuitDeadline: a quit that takes too long ends the process. SIGTERM, SIGINT and SIGHUP ask the runtime
// to quit (as closing the window does) and start the deadline; so does Arm (the frame loop has ended
// and the program is tidying up). If the process is still there when the budget is used up (a worker
// stuck in a decoder, a disk that does not answer), the deadline logs that and ends it at once with
// exit code 1: what was written before (saves are written atomically) stays whole.
//
// One at a time; made on the main thread before the other threads start, it lives until the end of
// main. Its signal handler only writes one byte to a pipe; a thread of its own does the rest.
#include <atomic>
#include <chrono>
#include <thread>

namespace engine {

class Runtime;

class QuitDeadline {
public:
    // The analytics' 3 s to deliver on quit, and time for the save and the rest.
    static constexpr std::chrono::milliseconds Budget{5000};

    explicit QuitDeadline(Runtime& runtime, std::chrono::milliseconds budget = Budget);
    ~QuitDeadline();  // stops watching; the signals are the system's again
    QuitDeadline(const QuitDeadline&) = delete;
    QuitDeadline& operator=(const QuitDeadline&) = delete;

    void Arm();  // starts the deadline, if no signal has already

private:
    void Watch();

    Runtime& runtime_;
    const std::chrono::milliseconds budget_;
    int pipe_[2] = {-1, -1};
    std::thread watcher_;
};

}  // namespace engine
