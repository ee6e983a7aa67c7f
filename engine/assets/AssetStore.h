#pragma once
// AssetStore: loads assets of the asset folder by address, or every asset under a key, on a small pool
// of worker threads. Completion callbacks run on the main thread: in the frame loop of the Runtime
// that was current when the store was made, or at once when a caller waits on the handle.
//
// The asset type is chosen by the caller and decoded by its AssetDecoder<T> (AssetDecoder.h).
// A missing address, key or file, a file that cannot be read (not a regular file, past the type's
// MaxFileBytes, an I/O error) or decoded is a failed load with one error line, never a crash.
//
// The most recently made store is reached through AssetStore::TryCurrent() (nullptr once it is gone).
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <typeindex>
#include <vector>

#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/AssetDecoder.h"
#include "engine/assets/AssetHandle.h"
#include "engine/assets/AssetWorkerPool.h"
#include "engine/core/RegularFile.h"

namespace engine {

class Runtime;

class AssetStore {
public:
    explicit AssetStore(std::string folder, int workerCount = 2);
    ~AssetStore();  // finishes the loads under way; handles stay readable
    AssetStore(const AssetStore&) = delete;
    AssetStore& operator=(const AssetStore&) = delete;

    static AssetStore* TryCurrent();

    template <class T>
    AssetHandle LoadAssetAsync(const std::string& address) {
        return StartLoad(typeid(T), ResolveAddress(address), StepFor<T>());
    }
    // Every address listed under the key, as one load: it fails if any of them fails.
    template <class T>
    AssetHandle LoadAssetsAsync(const std::string& key) {
        return StartLoad(typeid(T), ResolveKey(key), StepFor<T>());
    }
    // The same loads made on the calling thread, finished when they return: for what the game needs
    // before it can go on (start-up's tables), where a wait for a worker would block the thread (the
    // page's main thread in the web build, which reads only its preloaded files so).
    template <class T>
    AssetHandle LoadAssetNow(const std::string& address) {
        return StartLoad(typeid(T), ResolveAddress(address), StepFor<T>(), /*onThisThread=*/true);
    }
    template <class T>
    AssetHandle LoadAssetsNow(const std::string& key) {
        return StartLoad(typeid(T), ResolveKey(key), StepFor<T>(), /*onThisThread=*/true);
    }

    // Reads one file of the folder (on a worker thread) with the cap of its type. ReadRegularFile unless
    // replaced (the web build fetches the files it did not preload); set it before the first load.
    using FileReader = std::function<RegularFileRead(const std::filesystem::path& file, std::uintmax_t maxBytes)>;
    void SetFileReader(FileReader reader) { readFile_ = std::move(reader); }
    const std::string& Folder() const { return folder_; }
    // Whether the main thread may wait for a load (WaitForCompletion). It may not in the web build,
    // where a fetched file needs the page's main thread to run: callers then show what is there.
    bool MainThreadMayWait() const { return mainThreadMayWait_; }
    void SetMainThreadMayWait(bool may) { mainThreadMayWait_ = may; }

    // Main thread: runs the completion callbacks of every load finished since the last call.
    void DeliverCompletions();
    // Loads handed out and not yet released (tests check for leaks with it).
    int LiveHandleCount() const { return *liveCount_; }

private:
    using Decoder = std::shared_ptr<const void> (*)(std::vector<std::uint8_t>, std::string&);
    struct DecodeStep {
        Decoder decode;
        std::uintmax_t maxFileBytes;
    };
    struct Request {
        std::string what;                            // the address or key, for the log
        std::vector<AssetCatalogue::Entry> entries;  // empty when it names nothing
    };

    template <class T>
    static std::shared_ptr<const void> DecodeAs(std::vector<std::uint8_t> bytes, std::string& error) {
        return AssetDecoder<T>::Decode(std::move(bytes), error);
    }
    template <class T>
    static DecodeStep StepFor() {
        return {&DecodeAs<T>, AssetDecoder<T>::MaxFileBytes};
    }

    Request ResolveAddress(const std::string& address) const;
    Request ResolveKey(const std::string& key) const;
    AssetHandle StartLoad(std::type_index type, Request request, DecodeStep step, bool onThisThread = false);
    void RunLoad(const std::shared_ptr<AssetOperation>& operation, const Request& request, DecodeStep step);
    bool LoadEntry(const AssetCatalogue::Entry& entry, DecodeStep step, std::vector<LoadedAsset>& out) const;
    void QueueCompletion(std::shared_ptr<AssetOperation> operation);
    void AttachToRuntime();
    void DetachFromRuntime();

    const std::string folder_;
    const AssetCatalogue catalogue_;
    FileReader readFile_ = &ReadRegularFile;
    bool mainThreadMayWait_ = true;
    const std::thread::id mainThread_;
    std::shared_ptr<std::atomic<int>> liveCount_ = std::make_shared<std::atomic<int>>(0);
    std::mutex completedMutex_;
    std::vector<std::shared_ptr<AssetOperation>> completed_;
    Runtime* runtime_ = nullptr;
    std::uint64_t runtimeGeneration_ = 0;
    AssetWorkerPool workers_;  // last: joined first, while the rest is still alive
};

}  // namespace engine
