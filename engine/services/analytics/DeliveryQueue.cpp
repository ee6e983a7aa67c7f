#include "engine/services/analytics/DeliveryQueue.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

DeliveryQueue::DeliveryQueue(AnalyticsOutbox& outbox, std::size_t maxEvents) : outbox_(outbox), maxEvents_(maxEvents) {}

void DeliveryQueue::Load() {
    lines_.clear();
    for (const auto& event : outbox_.ReadAll()) lines_.push_back(AnalyticsOutbox::ToLine(event));
    if (DropOldestPastBound()) Rewrite();
}

bool DeliveryQueue::Store(const std::deque<OutboxEvent>& events) {
    if (events.empty()) return true;
    std::string text;
    for (const auto& event : events) {
        lines_.push_back(AnalyticsOutbox::ToLine(event));
        text += lines_.back();
        text += '\n';
    }
    if (DropOldestPastBound()) return Rewrite();
    return outbox_.AppendLines(text);
}

void DeliveryQueue::RemoveFront(std::size_t count, const std::vector<std::size_t>& keep) {
    count = std::min(count, lines_.size());
    std::size_t kept = 0;
    for (const std::size_t index : keep)
        if (index < count) lines_[kept++] = std::move(lines_[index]);
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(kept), lines_.begin() + static_cast<std::ptrdiff_t>(count));
    Rewrite();
}

void DeliveryQueue::Clear() {
    lines_.clear();
    Rewrite();
}

bool DeliveryQueue::DropOldestPastBound() {
    if (lines_.size() <= maxEvents_) return false;
    const std::size_t excess = lines_.size() - maxEvents_;
    lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(excess));
    WarnFullOnce();
    return true;
}

void DeliveryQueue::WarnFullOnce() {
    if (!warnedFull_.exchange(true))
        Log::Warning("Analytics outbox {0} holds more than {1} events; the oldest are dropped", outbox_.File().string(),
                     maxEvents_);
}

// Not durable: the rename is atomic against a crash of the game, and appends are not synced either;
// after a power cut at worst a delivered batch goes out again, which the service drops by uuid.
// A synced rewrite per batch would cap delivery at a few batches a second on a large outbox.
bool DeliveryQueue::Rewrite() {
    std::string text;
    for (const auto& line : lines_) {
        text += line;
        text += '\n';
    }
    return outbox_.Replace(text, false);
}

}  // namespace engine
