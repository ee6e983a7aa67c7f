#pragma once
// AssetOperation: the shared state of one load (a single address or every address under a key).
// A worker thread finishes it; the main thread delivers its completion callbacks once, either in the
// frame loop or when a caller waits for it. Handles share it; releasing it drops the assets.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <typeindex>
#include <vector>

#include "engine/assets/AssetStatus.h"
#include "engine/assets/LoadedAsset.h"

namespace engine {

class AssetOperation {
public:
    AssetOperation(std::type_index type, std::shared_ptr<std::atomic<int>> liveCount, std::thread::id mainThread);
    AssetOperation(const AssetOperation&) = delete;
    AssetOperation& operator=(const AssetOperation&) = delete;

    // Called once, from any thread: the result, then waiters wake.
    void Finish(AssetStatus status, std::vector<LoadedAsset> assets);
    void Wait();
    // Waits at most `bound`; true when finished. A load once waited for in vain is not waited for
    // again (false at once) until it finishes, so a stuck worker costs its waiters one bound, not one each.
    bool WaitFor(std::chrono::milliseconds bound);
    bool IsDone() const;
    AssetStatus Status() const;
    std::type_index Type() const { return type_; }
    std::vector<LoadedAsset> Assets() const;

    // Main thread: run `callback` when the completion is delivered (at once if it already was).
    void OnCompleted(std::function<void()> callback);
    // Main thread: runs the completion callbacks, once, if finished and not released.
    void Deliver();
    bool IsMainThread() const { return std::this_thread::get_id() == mainThread_; }

    void Release();
    bool IsReleased() const;

private:
    const std::type_index type_;
    const std::shared_ptr<std::atomic<int>> liveCount_;
    const std::thread::id mainThread_;
    mutable std::mutex mutex_;
    std::condition_variable finished_;
    bool done_ = false;
    bool delivered_ = false;
    bool released_ = false;
    bool overdue_ = false;
    AssetStatus status_ = AssetStatus::None;
    std::vector<LoadedAsset> assets_;
    std::vector<std::function<void()>> callbacks_;
};

}  // namespace engine
