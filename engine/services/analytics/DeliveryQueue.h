#pragma once
// DeliveryQueue: the events waiting for delivery, in memory and in the outbox file at once. Events are
// appended to the file as they are stored; delivered (or refused) events leave the front of both, and
// the file is then rewritten from memory, atomically. At most `maxEvents` wait: past that the oldest
// are dropped, with one warning for the queue's life. Used by one thread at a time.
#include <atomic>
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "engine/services/analytics/AnalyticsOutbox.h"

namespace engine {

class DeliveryQueue {
public:
    static constexpr std::size_t MaxEvents = AnalyticsOutbox::MaxEvents;

    explicit DeliveryQueue(AnalyticsOutbox& outbox, std::size_t maxEvents = MaxEvents);

    void Load();  // the events left in the outbox, oldest first
    // Appends them behind the waiting ones; false when the outbox file could not take them (they
    // wait in memory all the same).
    bool Store(const std::deque<OutboxEvent>& events);
    // Delivered or refused: the first `count` leave, but for those at the indices in `keep` (sorted),
    // which stay at the front in their order (events the service asked for again).
    void RemoveFront(std::size_t count, const std::vector<std::size_t>& keep = {});
    void Clear();  // empties the queue and the outbox

    std::size_t Size() const { return lines_.size(); }
    bool Empty() const { return lines_.empty(); }
    // The outbox line of the i-th waiting event: the event's JSON object.
    const std::string& Line(std::size_t i) const { return lines_[i]; }
    // The warning that events are dropped, once for the queue's life (safe from any thread).
    void WarnFullOnce();

private:
    bool DropOldestPastBound();  // true when some were dropped
    bool Rewrite();

    AnalyticsOutbox& outbox_;
    std::size_t maxEvents_;
    std::deque<std::string> lines_;
    std::atomic<bool> warnedFull_ = false;
};

}  // namespace engine
