/*
 * Carries one load from the thread that makes it to those waiting for it, under a single mutex.
 * Finish stores the result and wakes the waiters; Deliver then hands out the callbacks, and
 * Release drops what is held and lowers the shared live count. Callbacks run with the mutex
 * unlocked.
 */
#include "engine/assets/AssetOperation.h"

namespace engine {

AssetOperation::AssetOperation(std::type_index type, std::shared_ptr<std::atomic<int>> liveCount,
                               std::thread::id mainThread)
    : type_(type), liveCount_(std::move(liveCount)), mainThread_(mainThread) {
    ++*liveCount_;
}

void AssetOperation::Finish(AssetStatus status, std::vector<LoadedAsset> assets) {
    {
        std::lock_guard lock(mutex_);
        done_ = true;
        status_ = status;
        // A load released while still running discards its late result here, since Release has
        // already cleared assets_.
        if (!released_) assets_ = std::move(assets);
    }
    finished_.notify_all();
}

void AssetOperation::Wait() {
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return done_; });
}

bool AssetOperation::WaitFor(std::chrono::milliseconds bound) {
    std::unique_lock lock(mutex_);
    if (!done_ && !overdue_) overdue_ = !finished_.wait_for(lock, bound, [this] { return done_; });
    return done_;
}

bool AssetOperation::IsDone() const {
    std::lock_guard lock(mutex_);
    return done_;
}

AssetStatus AssetOperation::Status() const {
    std::lock_guard lock(mutex_);
    return status_;
}

std::vector<LoadedAsset> AssetOperation::Assets() const {
    std::lock_guard lock(mutex_);
    return assets_;
}

void AssetOperation::OnCompleted(std::function<void()> callback) {
    bool runNow;
    {
        std::lock_guard lock(mutex_);
        if (released_) return;
        runNow = delivered_;
        if (!runNow) callbacks_.push_back(std::move(callback));
    }
    // Called unlocked: mutex_ is not recursive, so a callback asking for Status() or Assets()
    // would deadlock.
    if (runNow) callback();
}

void AssetOperation::Deliver() {
    std::vector<std::function<void()>> callbacks;
    {
        std::lock_guard lock(mutex_);
        if (!done_ || delivered_ || released_) return;
        delivered_ = true;
        // Taken in the same locked step that sets delivered_, so a callback registered afterwards
        // runs at once instead of joining a list already handed out.
        callbacks.swap(callbacks_);
    }
    for (auto& callback : callbacks) callback();
}

void AssetOperation::Release() {
    {
        std::lock_guard lock(mutex_);
        // A second Release must not reach the decrement, or the constructor's one increment would
        // be taken back twice.
        if (released_) return;
        released_ = true;
        assets_.clear();
        callbacks_.clear();
    }
    --*liveCount_;
}

bool AssetOperation::IsReleased() const {
    std::lock_guard lock(mutex_);
    return released_;
}

}  // namespace engine
