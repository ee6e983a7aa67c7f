/*
 * Turns events into JSON lines and back, and keeps those lines in the outbox file. Appending adds
 * to the end of the file, while removing reads it all, serialises the remaining events again and
 * replaces the file in one step. mutex_ covers each file operation of this object; the methods
 * ending in Locked expect the caller to hold it, because it cannot be locked twice by one thread.
 */
#include "engine/services/analytics/AnalyticsOutbox.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/save/AtomicFile.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// The ordered JSON type keeps the given order. A name that occurs twice is written once, at its
// first place with its last value.
Json PropertiesToJson(const AnalyticsProperties& properties) {
    Json json = Json::object();
    for (const auto& property : properties)
        std::visit([&json, &property](const auto& v) { json[property.first] = v; }, property.second);
    return json;
}

// A value such as 1.5, true or null rejects the whole set. Properties read before it stay in the
// output, so the caller passes a temporary.
bool PropertiesFromJson(const Json& json, AnalyticsProperties& properties) {
    if (!json.is_object()) return false;
    for (const auto& [name, value] : json.items()) {
        if (value.is_number_integer()) properties.emplace_back(name, value.get<std::int64_t>());
        else if (value.is_string()) properties.emplace_back(name, value.get<std::string>());
        else return false;
    }
    return true;
}

// The presence check must come first: indexing a const JSON object with a missing key is
// undefined.
bool IsText(const Json& json, const char* key) { return json.contains(key) && json[key].is_string(); }

// Whether the file is missing, empty or ends with a line break: then a new line can go straight after.
bool EndsWithLineBreak(int fd) {
    const off_t size = ::lseek(fd, 0, SEEK_END);
    if (size <= 0) return true;
    char last = '\n';
    // pread looks at the last byte without moving the file offset. If it cannot be read, the file
    // counts as properly ended.
    return ::pread(fd, &last, 1, size - 1) != 1 || last == '\n';
}

bool WriteAll(int fd, const std::string& bytes) {
    std::size_t written = 0;
    // write may take only part of the bytes or be interrupted by a signal; the loop goes on from
    // the first unwritten byte.
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += static_cast<std::size_t>(n);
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
    // An indent of -1 keeps the object on one line, and line breaks inside texts are escaped, so
    // one event never spans two lines. Invalid UTF-8 is replaced instead of throwing.
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool AnalyticsOutbox::FromLine(const std::string& line, OutboxEvent& event) {
    // With exceptions off, broken JSON comes back as a discarded value, which the next check
    // catches.
    const Json json = Json::parse(line, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return false;
    if (!IsText(json, "uuid") || !IsText(json, "event") || !IsText(json, "timestamp") || !json.contains("properties"))
        return false;
    OutboxEvent parsed{json["uuid"].get<std::string>(), json["event"].get<std::string>(), {},
                       json["timestamp"].get<std::string>()};
    if (!PropertiesFromJson(json["properties"], parsed.properties)) return false;
    // Assigned only after every check, so a failed parse leaves the caller's event untouched.
    event = std::move(parsed);
    return true;
}

bool AnalyticsOutbox::Append(const OutboxEvent& event) { return AppendLines(ToLine(event) + "\n"); }

bool AnalyticsOutbox::AppendLines(const std::string& lines) {
    std::lock_guard lock(mutex_);
    std::error_code ec;
    // The error is not looked at here: if the folder cannot be made, the open below fails and is
    // logged.
    std::filesystem::create_directories(file_.parent_path(), ec);
    // Read access is needed for the look at the last byte; O_APPEND puts each write at the end,
    // whatever the offset.
    const int fd = ::open(file_.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("Analytics outbox {0}: cannot open for writing: {1}", file_.string(), std::strerror(errno));
        return false;
    }
    // A line cut short by a crash must not swallow the next event: start this one on a line of its own.
    const bool ok = WriteAll(fd, (EndsWithLineBreak(fd) ? "" : "\n") + lines);
    if (!ok) Log::Error("Analytics outbox {0}: cannot write an event: {1}", file_.string(), std::strerror(errno));
    ::close(fd);
    return ok;
}

std::vector<OutboxEvent> AnalyticsOutbox::ReadAll() const {
    std::lock_guard lock(mutex_);
    return ReadLocked();
}

std::vector<OutboxEvent> AnalyticsOutbox::ReadLocked() const {
    std::vector<OutboxEvent> events;
    std::ifstream in(file_, std::ios::binary);
    std::vector<std::string> damaged;
    std::string line;
    // Empty lines are skipped but still counted, so the warning gives the file's real line
    // numbers.
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty()) continue;
        OutboxEvent event;
        if (FromLine(line, event)) events.push_back(std::move(event));
        else damaged.push_back(std::to_string(number));
    }
    if (!damaged.empty())
        Log::Warning("Analytics outbox {0}: skipped {1} damaged line(s): {2}", file_.string(), damaged.size(),
                     fmt::join(damaged, ", "));
    return events;
}

bool AnalyticsOutbox::RemoveFirst(std::size_t count) {
    std::lock_guard lock(mutex_);
    const std::vector<OutboxEvent> events = ReadLocked();
    std::string rest;
    // The count is of readable events: with five lines, the third damaged, removing 2 drops lines
    // one and two and keeps four and five. A count beyond the end leaves an empty file.
    for (std::size_t i = count; i < events.size(); ++i) rest += ToLine(events[i]) + "\n";
    return ReplaceLocked(rest, true);
}

bool AnalyticsOutbox::Replace(const std::string& lines, bool durable) {
    std::lock_guard lock(mutex_);
    return ReplaceLocked(lines, durable);
}

bool AnalyticsOutbox::ReplaceLocked(const std::string& lines, bool durable) {
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    const std::string error = WriteFileAtomically(file_, lines, durable);
    if (!error.empty()) Log::Error("Analytics outbox {0}: cannot remove delivered events: {1}", file_.string(), error);
    return error.empty();
}

}  // namespace engine
