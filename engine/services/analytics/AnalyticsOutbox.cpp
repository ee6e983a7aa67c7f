/*
 * Keeps events in a text file, one JSON object per line, oldest first. New events are appended to
 * its end; a read takes a bounded tail of the file, parses it from the last line backwards and
 * returns the events in file order; a removal writes the remaining lines as a whole new file. The
 * public methods that touch the file take mutex_ and pass to helpers named Locked, which rely on
 * it being held. A failed append or replacement goes through WriteFailed, which shares the last
 * message between them so that a lasting failure is logged once.
 */
#include "engine/services/analytics/AnalyticsOutbox.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"
#include "engine/save/AtomicFile.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// A name that occurs twice is written once: the later value replaces the earlier one in the first
// one's place.
Json PropertiesToJson(const AnalyticsProperties& properties) {
    Json json = Json::object();
    for (const auto& property : properties)
        std::visit([&json, &property](const auto& v) { json[property.first] = v; }, property.second);
    return json;
}

// Takes integers and strings; one value of another kind (a fraction, true, null, a nested object)
// refuses the whole set. The properties may be partly filled by then, so FromLine passes in an
// event it can throw away.
bool PropertiesFromJson(const Json& json, AnalyticsProperties& properties) {
    if (!json.is_object()) return false;
    for (const auto& [name, value] : json.items()) {
        if (value.is_number_integer()) properties.emplace_back(name, value.get<std::int64_t>());
        else if (value.is_string()) properties.emplace_back(name, value.get<std::string>());
        else return false;
    }
    return true;
}

// The contains check must come first: operator[] on a const JSON object may not be asked for a key
// it lacks.
bool IsText(const Json& json, const char* key) { return json.contains(key) && json[key].is_string(); }

// Whether the file is missing, empty or ends with a line break: then a new line can go straight after.
bool EndsWithLineBreak(int fd) {
    const off_t size = ::lseek(fd, 0, SEEK_END);
    if (size <= 0) return true;
    char last = '\n';
    return ::pread(fd, &last, 1, size - 1) != 1 || last == '\n';
}

// One write may take only part of the bytes, so the loop goes on from where it ended. A result of
// 0 counts as failure, since repeating it could go on forever.
bool WriteAll(int fd, const std::string& bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

// Opens the outbox itself, never through a link, and only when it is a regular file; -1 with `error`
// otherwise (ENOENT in errno when it is missing).
int OpenOutbox(const std::filesystem::path& file, int flags, std::string& error) {
    // O_NONBLOCK keeps the open from hanging on a named pipe with nobody at its other end; fstat
    // below then turns the pipe down.
    const int fd = ::open(file.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) {
        // Building the message may change errno, and ReadTail tells a missing file from other
        // failures by it, so it is kept and put back.
        const int why = errno;
        error = why == ELOOP ? "is a symbolic link; the outbox must be a file of its own"
                             : std::string("cannot be opened: ") + std::strerror(why);
        errno = why;
        return -1;
    }
    struct stat info {};
    const bool examined = ::fstat(fd, &info) == 0;
    if (examined && S_ISREG(info.st_mode)) return fd;
    error = examined ? FileKindText(info.st_mode) : std::string("cannot be examined: ") + std::strerror(errno);
    ::close(fd);
    // A fixed value, so that a leftover ENOENT cannot make ReadTail take this for a missing file.
    errno = EINVAL;
    return -1;
}

// The file's last MaxReadBytes at most, from the start of a line; true (and nothing) when it is missing,
// also when a file stands where its folder should be (which the first write reports).
bool ReadTail(const std::filesystem::path& file, std::string& text, std::string& error) {
    const int fd = OpenOutbox(file, O_RDONLY, error);
    if (fd < 0) return errno == ENOENT || errno == ENOTDIR;
    const off_t size = ::lseek(fd, 0, SEEK_END);
    const off_t from = size > off_t(AnalyticsOutbox::MaxReadBytes) ? size - off_t(AnalyticsOutbox::MaxReadBytes) : 0;
    text.resize(static_cast<std::size_t>(size - from));
    std::size_t filled = 0;
    // Starts at 1 so the loop is entered and an empty file does not look like a failed read; 0
    // later means the file ended early.
    ssize_t got = 1;
    while (filled < text.size() && got != 0) {
        got = ::pread(fd, text.data() + filled, text.size() - filled, from + off_t(filled));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) break;
        filled += static_cast<std::size_t>(got);
    }
    const int readError = errno;
    ::close(fd);
    if (got < 0) {
        error = std::string("cannot be read: ") + std::strerror(readError);
        return false;
    }
    text.resize(filled);  // shorter when the file shrank meanwhile
    if (from > 0) {
        // For "ab\n{...}\n" the break is at 2, so 3 characters go. Without a break, npos + 1 wraps
        // to 0 and nothing is erased.
        text.erase(0, std::min(text.size(), text.find('\n') + 1));  // the line cut by where reading began
        Log::Warning("Analytics outbox {0} is {1}; only its last {2} (the newest events) are read", file.string(),
                     ByteCountText(static_cast<std::uintmax_t>(size)), ByteCountText(AnalyticsOutbox::MaxReadBytes));
    }
    return true;
}

}  // namespace

std::string AnalyticsOutbox::ToLine(const OutboxEvent& event) {
    Json json = Json::object();
    json["uuid"] = event.uuid;
    json["event"] = event.event;
    json["properties"] = PropertiesToJson(event.properties);
    json["timestamp"] = event.timestamp;
    // Line breaks inside strings are escaped and the indent of -1 adds none, so an event stays on
    // one line. Invalid UTF-8 is replaced, where the default handler would throw.
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool AnalyticsOutbox::FromLine(const std::string& line, OutboxEvent& event) {
    const Json json = Json::parse(line, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return false;
    if (!IsText(json, "uuid") || !IsText(json, "event") || !IsText(json, "timestamp") || !json.contains("properties"))
        return false;
    // Built apart from the caller's event, which stays unchanged when the properties are refused.
    OutboxEvent parsed{json["uuid"].get<std::string>(), json["event"].get<std::string>(), {}, json["timestamp"].get<std::string>()};
    if (!PropertiesFromJson(json["properties"], parsed.properties)) return false;
    event = std::move(parsed);
    return true;
}

bool AnalyticsOutbox::Append(const OutboxEvent& event) { return AppendLines(ToLine(event) + "\n"); }

// The caller ends each line with a line break. After a failed write, part of the lines may already
// be in the file.
bool AnalyticsOutbox::AppendLines(const std::string& lines) {
    std::lock_guard lock(mutex_);
    if (const std::string error = MakeFolders(file_.parent_path()); !error.empty())
        return WriteFailed(fmt::format("Analytics outbox {0} cannot be written: {1}; the events stay in memory", file_.string(), error));
    std::string error;
    // Reading is needed as well, for the look at the last byte; O_APPEND puts each write at the
    // end wherever that look left the position.
    const int fd = OpenOutbox(file_, O_RDWR | O_CREAT | O_APPEND, error);
    if (fd < 0) return WriteFailed(fmt::format("Analytics outbox {0} {1}; the events stay in memory", file_.string(), error));
    // A line cut short by a crash must not swallow the next event: start this one on a line of its own.
    const bool ok = WriteAll(fd, (EndsWithLineBreak(fd) ? "" : "\n") + lines);
    const int why = errno;
    ::close(fd);
    if (!ok) return WriteFailed(fmt::format("Analytics outbox {0}: cannot write an event: {1}", file_.string(), std::strerror(why)));
    // After a success, the same failure counts as new and is logged again.
    lastWriteFailure_.clear();
    return true;
}

bool AnalyticsOutbox::WriteFailed(const std::string& message) {
    if (message != lastWriteFailure_) Log::Error("{0}", message);
    lastWriteFailure_ = message;
    return false;
}

// An unreadable file gives an empty list, just as a missing one does; Read tells the two apart.
std::vector<OutboxEvent> AnalyticsOutbox::ReadAll() const {
    std::lock_guard lock(mutex_);
    return ReadLockedOrNone();
}

bool AnalyticsOutbox::Read(std::vector<OutboxEvent>& events, std::string& error) const {
    std::lock_guard lock(mutex_);
    return ReadLocked(events, error);
}

std::vector<OutboxEvent> AnalyticsOutbox::ReadLockedOrNone() const {
    std::vector<OutboxEvent> events;
    if (std::string error; !ReadLocked(events, error))
        Log::Error("Analytics outbox {0} {1}; nothing is read from it", file_.string(), error);
    return events;
}

// Damaged lines do not make this fail; only a tail that cannot be read does. A missing file is a
// success with no events.
bool AnalyticsOutbox::ReadLocked(std::vector<OutboxEvent>& events, std::string& error) const {
    events.clear();
    std::string text;
    if (!ReadTail(file_, text, error)) return false;
    // The newest lines first, until MaxEvents events are found; then back in order. Of the damaged
    // lines only the first few (the last met) are named.
    std::deque<std::size_t> damaged;
    std::size_t damagedCount = 0;
    // Numbers count from the start of the text read, which is the file's first line only when the
    // whole file was read.
    std::size_t number = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    for (std::size_t end = text.size(); events.size() < MaxEvents && end > 0; --number) {
        const std::size_t newline = text.rfind('\n', end - 1);
        const std::size_t begin = newline == std::string::npos ? 0 : newline + 1;
        const std::string line = text.substr(begin, end - begin);
        end = newline == std::string::npos ? 0 : newline;
        if (line.empty()) continue;
        OutboxEvent event;
        if (FromLine(line, event)) {
            events.push_back(std::move(event));
            continue;
        }
        ++damagedCount;
        // Numbers are met in falling order, so adding at the front keeps the list ascending and
        // the back holds the highest.
        damaged.push_front(number);
        if (damaged.size() > NamedDamagedLines) damaged.pop_back();
    }
    std::reverse(events.begin(), events.end());
    if (damagedCount > 0)
        Log::Warning("Analytics outbox {0}: skipped {1} damaged line(s): {2}{3}", file_.string(), damagedCount,
                     fmt::join(damaged, ", "),
                     damagedCount > damaged.size() ? fmt::format(" and {} more", damagedCount - damaged.size()) : "");
    return true;
}

// Counts readable events, not lines: with 5 events and a count of 2, the last 3 are written back,
// and damaged lines are not. A count of 5 or more leaves an empty file.
bool AnalyticsOutbox::RemoveFirst(std::size_t count) {
    std::lock_guard lock(mutex_);
    const std::vector<OutboxEvent> events = ReadLockedOrNone();
    std::string rest;
    for (std::size_t i = count; i < events.size(); ++i) rest += ToLine(events[i]) + "\n";
    return ReplaceLocked(rest, true);
}

bool AnalyticsOutbox::Replace(const std::string& lines, bool durable) {
    std::lock_guard lock(mutex_);
    return ReplaceLocked(lines, durable);
}

bool AnalyticsOutbox::ReplaceLocked(const std::string& lines, bool durable) {
    if (const std::string error = MakeFolders(file_.parent_path()); !error.empty())
        return WriteFailed(fmt::format("Analytics outbox {0} cannot be written: {1}; the events stay in memory", file_.string(), error));
    // A rename over a link would put a file in the link's place; over a folder it fails anyway.
    if (struct stat info{}; ::lstat(file_.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
        return WriteFailed(fmt::format("Analytics outbox {0} {1}; it is not rewritten", file_.string(),
                                       S_ISLNK(info.st_mode) ? "is a symbolic link" : FileKindText(info.st_mode)));
    if (const std::string error = WriteFileAtomically(file_, lines, durable); !error.empty())
        return WriteFailed(fmt::format("Analytics outbox {0}: cannot remove delivered events: {1}", file_.string(), error));
    lastWriteFailure_.clear();
    return true;
}

}  // namespace engine
