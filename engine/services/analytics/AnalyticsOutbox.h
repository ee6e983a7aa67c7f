#pragma once
// AnalyticsOutbox: the events waiting for delivery, one JSON object per line of a file:
//   {"uuid": "...", "event": "EventEnterLevel", "properties": {...}, "timestamp": "2026-03-07T14:05:09.120Z"}
// Each event is appended with one write of a whole line, so a crash leaves at most the last line
// incomplete; the reader skips such a line (and any other line that is not an event) with one warning
// per read. The uuid lets a delivery drop an event it has already sent.
//
// The outbox must be a regular file, not a link: anything else in its place (a FIFO, a device, a
// folder, a link to one) is refused with an error, never read or written through. A read takes at
// most the newest MaxEvents events from at most the last MaxReadBytes of the file, so an outbox grown
// huge costs neither gigabytes nor a long quit; what it skips is said. A write that fails is logged
// with its cause once, not again for each event while writes go on failing the same way (a read-only
// data folder).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "engine/services/analytics/AnalyticsProperties.h"

namespace engine {

struct OutboxEvent {
    std::string uuid;
    std::string event;
    AnalyticsProperties properties;
    std::string timestamp;  // ISO-8601, UTC

    bool operator==(const OutboxEvent&) const = default;
};

class AnalyticsOutbox {
public:
    static constexpr std::size_t MaxEvents = 10000;                           // the most a delivery keeps
    static constexpr std::uintmax_t MaxReadBytes = std::uintmax_t(32) << 20;  // some 3 KiB an event
    static constexpr std::size_t NamedDamagedLines = 10;                      // the read's warning names the first ones

    explicit AnalyticsOutbox(std::filesystem::path file) : file_(std::move(file)) {}

    const std::filesystem::path& File() const { return file_; }

    // Appends one event as one line (making the folder if needed). False, logged, when it cannot be written.
    bool Append(const OutboxEvent& event);
    // Appends whole lines, each ending with a line break, in one write.
    bool AppendLines(const std::string& lines);
    // Every readable event, in order, at most the newest MaxEvents; a missing file holds none. A file
    // that cannot be read is logged and holds none.
    std::vector<OutboxEvent> ReadAll() const;
    // The same, false with `error` (what is wrong with the file) when it cannot be read.
    bool Read(std::vector<OutboxEvent>& events, std::string& error) const;
    // Drops the first `count` events (delivered ones) and any damaged line, keeping the rest in order.
    bool RemoveFirst(std::size_t count);
    // Replaces the whole file with these lines, atomically (an empty text leaves an empty outbox);
    // `durable` also survives a power cut (WriteFileAtomically).
    bool Replace(const std::string& lines, bool durable = true);

    static std::string ToLine(const OutboxEvent& event);  // without the line break
    // The event of one line; false when the line is not a whole event.
    static bool FromLine(const std::string& line, OutboxEvent& event);

private:
    bool ReadLocked(std::vector<OutboxEvent>& events, std::string& error) const;
    std::vector<OutboxEvent> ReadLockedOrNone() const;
    bool ReplaceLocked(const std::string& lines, bool durable);
    bool WriteFailed(const std::string& message);  // logs it unless the last write failed the same way; false

    std::filesystem::path file_;
    mutable std::mutex mutex_;
    std::string lastWriteFailure_;  // what the last write logged when it failed; empty after one that worked
};

}  // namespace engine
