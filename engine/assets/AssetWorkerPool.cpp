/*
 * Runs queued jobs on a fixed set of threads: Enqueue and the destructor change the shared state
 * under one mutex, then signal wake_, on which WorkLoop sleeps.
 */
#include "engine/assets/AssetWorkerPool.h"

namespace engine {

AssetWorkerPool::AssetWorkerPool(int threadCount) {
    for (int i = 0; i < threadCount; ++i) threads_.emplace_back([this] { WorkLoop(); });
}

AssetWorkerPool::~AssetWorkerPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& thread : threads_) thread.join();
}

void AssetWorkerPool::Enqueue(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void AssetWorkerPool::WorkLoop() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty()) return;  // stopping, and nothing left to do
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Run with the lock released, so other threads can take jobs and Enqueue is not held up
        // for the length of a load.
        job();
    }
}

}  // namespace engine
