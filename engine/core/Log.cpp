/*
 * Sends each log line, under one process-wide mutex, to the attached captures, then to stderr and
 * to a file descriptor. Captures get the level and the bare text; the other two get a tagged line.
 * Each capture guards its lines with a mutex of its own, taken after the global one while a line
 * is written, so reading a capture does not need the global lock.
 */
#include "engine/core/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<LogCapture*> captures;
    int file = -1;  // appended to; close-on-exec, so programs the game starts do not inherit it
    bool toStderr = true;
};

// Built on first use, so code that logs during static initialisation finds it ready.
LogState& State() {
    static LogState state;
    return state;
}

// write may take only part of the bytes, so the loop drops what was taken and goes on with the
// rest. A call interrupted by a signal is repeated.
void WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;  // a full disk loses log lines, never the game
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

}  // namespace

std::string_view Log::LevelTag(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "INFO";
    case LogLevel::Warning: return "WARN";
    case LogLevel::Error: return "ERROR";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // The captures are called with the mutex held, so Detach in a capture's destructor waits until
    // the line has been added.
    for (LogCapture* c : s.captures) c->Add(level, text);
    std::string line = fmt::format("[{}] {}\n", LevelTag(level), text);
    if (s.toStderr) std::fwrite(line.data(), 1, line.size(), stderr);
    if (s.file >= 0) WriteAll(s.file, line);
}

bool Log::OpenFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file >= 0) ::close(s.file);
    // Reset before the new open, so an empty path or a failed open leaves file logging off instead
    // of writing to a closed descriptor.
    s.file = -1;
    if (path.empty()) return true;
    std::error_code ec;
    // ec is not looked at: if the folder could not be made, the open below fails and the return
    // value says so.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    // Non-blocking: a FIFO in the log's place with no reader would otherwise hold the game at its start.
    s.file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
    return s.file >= 0;
}

void Log::SetStderrEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().toStderr = enabled;
}

void Log::Attach(LogCapture* capture) {
    std::lock_guard lock(State().mutex);
    State().captures.push_back(capture);
}

void Log::Detach(LogCapture* capture) {
    std::lock_guard lock(State().mutex);
    auto& v = State().captures;
    v.erase(std::remove(v.begin(), v.end(), capture), v.end());
}

void LogCapture::Add(LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex_);
    // Copies the text, since the view may point at a temporary, as it does for the fmt overloads.
    lines_.push_back({level, std::string(text)});
}

// Returns a copy, so the caller can walk it while other threads go on logging.
std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

std::vector<std::string> LogCapture::Texts() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& l : lines_) out.push_back(l.text);
    return out;
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& l : lines_)
        if (l.level == level) out.push_back(l.text);
    return out;
}

// An empty fragment is found in any line, so it only tells whether something was logged.
bool LogCapture::Contains(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.text.find(fragment) != std::string::npos; });
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace engine
