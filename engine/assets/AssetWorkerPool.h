#pragma once
// AssetWorkerPool: a few threads that read and decode asset files in the background. Jobs run in the
// order they were queued; the destructor finishes the queued jobs, then joins the threads.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class AssetWorkerPool {
public:
    explicit AssetWorkerPool(int threadCount);
    ~AssetWorkerPool();
    AssetWorkerPool(const AssetWorkerPool&) = delete;
    AssetWorkerPool& operator=(const AssetWorkerPool&) = delete;

    void Enqueue(std::function<void()> job);

private:
    void WorkLoop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace engine
