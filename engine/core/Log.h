#pragma once
// Log: the engine's log at three levels. Lines go to stderr, to an optional log file, and to any
// LogCapture alive at the time (tests read those line by line).
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace engine {

enum class LogLevel { Info,
                      Warning,
                      Error };

struct LogLine {
    LogLevel level;
    std::string text;
    bool operator==(const LogLine&) const = default;
};

class LogCapture;

class Log {
public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }

    template <class... A>
    static void Info(fmt::format_string<A...> f, A&&... a) { Info(fmt::format(f, std::forward<A>(a)...)); }
    template <class... A>
    static void Warning(fmt::format_string<A...> f, A&&... a) { Warning(fmt::format(f, std::forward<A>(a)...)); }
    template <class... A>
    static void Error(fmt::format_string<A...> f, A&&... a) { Error(fmt::format(f, std::forward<A>(a)...)); }

    static void Write(LogLevel level, std::string_view text);

    // Appends every later line to this file (created with its folders); an empty path stops it.
    static bool OpenFile(const std::string& path);
    static void SetStderrEnabled(bool enabled);  // tests and quiet tools switch stderr off

    static std::string_view LevelTag(LogLevel level);

private:
    friend class LogCapture;
    static void Attach(LogCapture* capture);
    static void Detach(LogCapture* capture);
};

// Collects every line logged while it is alive (on any thread).
class LogCapture {
public:
    LogCapture() { Log::Attach(this); }
    ~LogCapture() { Log::Detach(this); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    std::vector<std::string> Texts() const;                // every line's text, in order
    std::vector<std::string> Texts(LogLevel level) const;  // the lines of one level, in order
    bool Contains(std::string_view fragment) const;        // any line holds this text
    void Clear();

private:
    friend class Log;
    void Add(LogLevel level, std::string_view text);
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
};

}  // namespace engine
