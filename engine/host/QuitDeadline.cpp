/*
 * Turns signals and Arm into bytes on a pipe that one watcher thread reads. The first byte other
 * than StopByte fixes the deadline; StopByte ends the watch.
 */
#include "engine/host/QuitDeadline.h"

#include <poll.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {

constexpr int QuitSignals[] = {SIGTERM, SIGINT, SIGHUP};
// What a byte in the pipe means besides a signal's number.
constexpr unsigned char StopByte = 0, ArmByte = 0xff;

// A signal handler receives no object, so the write end is published here; -1 means nobody
// listens.
std::atomic<int> signalPipe{-1};

void OnSignal(int signal) {
    const auto byte = static_cast<unsigned char>(signal);
    if (const int fd = signalPipe.load(); fd >= 0) (void)!::write(fd, &byte, 1);
}

void Send(int fd, unsigned char byte) { (void)!::write(fd, &byte, 1); }

}  // namespace

QuitDeadline::QuitDeadline(Runtime& runtime, std::chrono::milliseconds budget) : runtime_(runtime), budget_(budget) {
    if (::pipe(pipe_) != 0) throw std::runtime_error(std::string("no pipe for the quit signals: ") + std::strerror(errno));
    signalPipe = pipe_[1];
    struct sigaction action {};
    action.sa_handler = &OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    // Installed after the pipe is published; a byte sent before the watcher starts waits in the
    // pipe.
    for (const int signal : QuitSignals) ::sigaction(signal, &action, nullptr);
    watcher_ = std::thread([this] { Watch(); });
}

QuitDeadline::~QuitDeadline() {
    // Handlers go first and the pipe closes only after the join, so neither side uses a closed
    // descriptor.
    for (const int signal : QuitSignals) std::signal(signal, SIG_DFL);
    signalPipe = -1;
    Send(pipe_[1], StopByte);
    watcher_.join();
    ::close(pipe_[0]);
    ::close(pipe_[1]);
}

void QuitDeadline::Arm() { Send(pipe_[1], ArmByte); }

void QuitDeadline::Watch() {
    using Steady = std::chrono::steady_clock;
    std::optional<Steady::time_point> deadline;
    for (;;) {
        int wait = -1;
        if (deadline) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - Steady::now());
            if (left.count() <= 0) {
                Log::Error("Quitting took longer than {0} ms (something is stuck); ending now", budget_.count());
                // Skips destructors and exit handlers, which could hang on the same stuck work.
                std::_Exit(1);
            }
            // The cast truncates, so one is added: 5.4 ms left gives a wait of 6, past the
            // deadline.
            wait = static_cast<int>(left.count()) + 1;
        }
        pollfd readable{pipe_[0], POLLIN, 0};
        if (::poll(&readable, 1, wait) <= 0) continue;
        unsigned char byte = StopByte;
        if (::read(pipe_[0], &byte, 1) != 1 || byte == StopByte) return;
        if (byte != ArmByte) {
            Log::Info("Quitting: {0} received", ::strsignal(byte));
            runtime_.RequestQuit();
        }
        // Later signals ask again but do not extend the time.
        if (!deadline) deadline = Steady::now() + budget_;
    }
}

}  // namespace engine
