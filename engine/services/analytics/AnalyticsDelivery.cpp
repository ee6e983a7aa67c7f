#include "engine/services/analytics/AnalyticsDelivery.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr std::chrono::hours LongestSleep{1};
// How often Stop looks at the clock while it waits (a fake clock moves without telling).
constexpr std::chrono::milliseconds StopLookEvery{100};

std::chrono::steady_clock::duration SecondsToDuration(double seconds) {
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
}

// The abandoned deliveries whose threads still run. Never destroyed: such a thread may end after the
// program's statics are gone.
struct AbandonedRuns {
    std::mutex mutex;
    std::condition_variable ended;
    int running = 0;
};

AbandonedRuns& Abandoned() {
    static AbandonedRuns& runs = *new AbandonedRuns;
    return runs;
}

// A new delivery claims its outbox only once the abandoned ones have let go of theirs.
std::filesystem::path AfterAbandonedEnded(std::filesystem::path outboxFile) {
    AnalyticsDelivery::WaitForAbandoned();
    return outboxFile;
}

}  // namespace

AnalyticsDelivery::AnalyticsDelivery(std::filesystem::path outboxFile, std::optional<DeliveryTarget> target,
                                     const Clock& clock, std::size_t maxEvents)
    : lock_(AfterAbandonedEnded(outboxFile)),
      side_(lock_.HeldElsewhere() ? SideOutboxes::ClaimOne(outboxFile) : SideOutboxes::Claim{}),
      outbox_(lock_.HeldElsewhere() ? side_.file : outboxFile),
      queue_(outbox_, maxEvents),
      clock_(clock),
      maxHanded_(maxEvents) {
    if (lock_.HeldElsewhere())
        Log::Warning("Analytics outbox {0} {1}; this run keeps its events in {2}, moved into the outbox at a later start",
                     outboxFile.string(), lock_.Problem(), outbox_.File().string());
    else if (!lock_.Held()) Log::Warning("Analytics outbox {0} {1}", outbox_.File().string(), lock_.Problem());
    if (target) sender_.emplace(queue_, std::move(*target));
    nextFlushAt_ = clock_.Now() + FlushIntervalSeconds;
    thread_ = std::thread([this] { Run(); });
}

AnalyticsDelivery::~AnalyticsDelivery() { Stop(); }

void AnalyticsDelivery::Enqueue(OutboxEvent event) {
    std::lock_guard lock(mutex_);
    if (handed_.size() >= maxHanded_) {
        // The thread is not keeping up (a stalled disk): the bound holds here too.
        handed_.pop_front();
        queue_.WarnFullOnce();
    }
    handed_.push_back(std::move(event));
    idle_ = false;
    if (handed_.size() == 1) wake_.notify_one();  // with more, the thread is already awake
}

std::size_t AnalyticsDelivery::Waiting() const {
    std::lock_guard lock(mutex_);
    return handed_.size() + waiting_;
}

void AnalyticsDelivery::Wake() {
    {
        std::lock_guard lock(mutex_);
        woken_ = true;
        idle_ = false;
    }
    wake_.notify_one();
    idleChanged_.notify_all();  // a Stop waiting on the clock looks again
}

void AnalyticsDelivery::WaitUntilIdle() {
    std::unique_lock lock(mutex_);
    idleChanged_.wait(lock, [this] { return idle_ || finished_; });
}

void AnalyticsDelivery::Stop(std::chrono::milliseconds bound) {
    std::unique_lock lock(mutex_);
    // A second Stop, such as the destructor's after an explicit one, returns here.
    if (!thread_.joinable() || stopping_) return;
    stopping_ = true;
    stopAt_ = clock_.Now() + std::chrono::duration<double>(bound).count();
    idle_ = false;
    wake_.notify_one();
    // Waits in slices of at most 100 ms and rereads the clock after each: with 30 ms left it waits
    // 30 ms. A bound of 0 skips the loop and cancels at once.
    for (double left; !finished_ && (left = stopAt_ - clock_.Now()) > 0;)
        idleChanged_.wait_for(lock, std::min<std::chrono::steady_clock::duration>(SecondsToDuration(left), StopLookEvery));
    if (!finished_) {
        // Set before the interrupt, so that SendIfDue already sees it when the broken-off request
        // returns and schedules no retry.
        cancelled_ = true;
        if (sender_) sender_->Interrupt();
    }
    // The worker needs the mutex to finish, so joining with it held would deadlock.
    lock.unlock();
    thread_.join();
    if (bound.count() > 0 && sender_ && waiting_ > 0)
        Log::Info("Analytics: {0} events wait in the outbox for the next start", waiting_.load());
}

void AnalyticsDelivery::Abandon(std::unique_ptr<AnalyticsDelivery> delivery) {
    AnalyticsDelivery& abandoned = *delivery;
    std::lock_guard lock(abandoned.mutex_);
    if (!abandoned.thread_.joinable() || abandoned.stopping_) return;  // stopped: deleted here
    abandoned.stopping_ = true;
    abandoned.cancelled_ = true;
    abandoned.handed_.clear();
    if (abandoned.sender_) abandoned.sender_->Interrupt();
    {
        std::lock_guard runs(Abandoned().mutex);
        ++Abandoned().running;
    }
    abandoned.thread_.detach();
    abandoned.self_ = std::move(delivery);
    abandoned.wake_.notify_one();
}

void AnalyticsDelivery::WaitForAbandoned() {
    std::unique_lock lock(Abandoned().mutex);
    Abandoned().ended.wait(lock, [] { return Abandoned().running == 0; });
}

void AnalyticsDelivery::Run() {
    queue_.Load();
    if (lock_.Held()) MergeEndedSideOutboxes();
    waiting_ = queue_.Size();
    std::unique_lock lock(mutex_);
    for (bool lastLook = false;;) {
        StoreHanded(lock);
        if (cancelled_ || lastLook) break;
        const std::optional<double> stopAt = stopping_ ? std::optional(stopAt_) : std::nullopt;
        lock.unlock();
        const bool sent = SendIfDue(stopAt);
        lock.lock();
        if (sent || !handed_.empty()) continue;
        if (stopAt) lastLook = true;  // store what came meanwhile, then end
        if (stopping_ || woken_) {
            woken_ = false;
            continue;
        }
        idle_ = true;
        idleChanged_.notify_all();
        wake_.wait_for(lock, UntilNextDue(), [this] { return !handed_.empty() || stopping_ || woken_; });
        woken_ = false;
        idle_ = false;
    }
    if (self_) DeleteOutbox();
    else if (side_.lock && side_.lock->Held() && queue_.Empty()) SideOutboxes::Remove(side_);  // nothing left to move
    finished_ = true;
    idle_ = true;
    idleChanged_.notify_all();
    if (!self_) return;
    std::unique_ptr<AnalyticsDelivery> self = std::move(self_);
    lock.unlock();
    self.reset();  // nothing of this delivery is touched from here on
    {
        std::lock_guard runs(Abandoned().mutex);
        --Abandoned().running;
    }
    Abandoned().ended.notify_all();
}

void AnalyticsDelivery::DeleteOutbox() {
    if (side_.lock && side_.lock->Held()) {
        SideOutboxes::Remove(side_);
        return;
    }
    if (lock_.HeldElsewhere()) return;  // not this run's outbox
    std::error_code error;
    std::filesystem::remove(outbox_.File(), error);
    if (error) Log::Error("Analytics outbox {0} cannot be deleted: {1}", outbox_.File().string(), error.message());
}

void AnalyticsDelivery::MergeEndedSideOutboxes() {
    for (const SideOutboxes::Claim& side : SideOutboxes::Ended(outbox_.File())) {
        std::vector<OutboxEvent> events;
        std::string error;
        if (!AnalyticsOutbox(side.file).Read(events, error)) {
            Log::Error("Analytics side outbox {0} {1}; it is left as it is", side.file.string(), error);
            continue;
        }
        // Deleted only once its events are in the outbox: a crash between the two sends them twice at
        // worst, which the service drops by uuid.
        if (!queue_.Store(std::deque<OutboxEvent>(events.begin(), events.end()))) continue;
        if (SideOutboxes::Remove(side) && !events.empty())
            Log::Info("Analytics: {0} events kept in {1} while another program held the outbox are moved into it",
                      events.size(), side.file.string());
    }
}

void AnalyticsDelivery::StoreHanded(std::unique_lock<std::mutex>& lock) {
    if (handed_.empty()) return;
    std::deque<OutboxEvent> events;
    events.swap(handed_);       // the main thread is held for no more than this
    waiting_ += events.size();  // counted as waiting at all times, for Waiting()
    lock.unlock();
    queue_.Store(events);
    waiting_ = queue_.Size();
    lock.lock();
}

bool AnalyticsDelivery::SendIfDue(std::optional<double> stopAt) {
    if (!sender_ || cancelled_) return false;
    const double now = clock_.Now();
    const bool stopping = stopAt.has_value();
    if (now >= nextFlushAt_) {
        draining_ = !queue_.Empty();
        nextFlushAt_ = now + FlushIntervalSeconds;
    }
    if (queue_.Empty()) {
        draining_ = false;
        return false;
    }
    if (retryAt_ && now < *retryAt_) return false;  // also when quitting: the service asked to wait
    if (!stopping && !draining_ && !retryAt_ && queue_.Size() < FlushAt) return false;
    auto limit = HttpBatchTransport::RequestLimit;
    if (stopping) {
        limit = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::duration<double>(*stopAt - now));
        if (limit <= std::chrono::milliseconds::zero()) return false;  // the bound is used up
    }

    const BatchResult result = sender_->SendFront(limit);
    waiting_ = queue_.Size();
    if (result.verdict == BatchVerdict::Split) {  // the same events again at once, fewer per batch, until all are out
        draining_ = true;
        return true;
    }
    if (result.verdict == BatchVerdict::Retry) {
        if (cancelled_) return false;
        const std::chrono::seconds wait = backoff_.NextWait(result.outcome);
        retryAt_ = clock_.Now() + static_cast<double>(wait.count());
        Log::Warning("Analytics batch of {0} events not delivered to {1} ({2}); next try in {3} s", result.events,
                     sender_->Target().batchUrl, result.Describe(), wait.count());
        return false;
    }
    backoff_.Reset();
    retryAt_.reset();
    if (queue_.Empty()) draining_ = false;
    return true;
}

std::chrono::steady_clock::duration AnalyticsDelivery::UntilNextDue() const {
    if (!sender_) return LongestSleep;
    // A pending retry replaces the flush time, since SendIfDue sends nothing before it. A time
    // already past gives a wait of zero.
    const double due = retryAt_ ? *retryAt_ : nextFlushAt_;
    return SecondsToDuration(std::clamp(due - clock_.Now(), 0.0, 3600.0));
}

}  // namespace engine
