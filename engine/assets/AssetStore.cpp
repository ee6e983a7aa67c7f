/*
 * Turns an address or key into catalogue entries, reads and decodes their files, and reports the
 * outcome through an AssetOperation shared with the returned handle. ResolveAddress or ResolveKey
 * feeds StartLoad, which fails an empty request at once or has RunLoad work through the entries,
 * on a worker or on the calling thread. Operations gather in completed_, guarded by
 * completedMutex_, until DeliverCompletions runs their callbacks.
 */
#include "engine/assets/AssetStore.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {
AssetStore* current = nullptr;
}  // namespace

AssetStore::AssetStore(std::string folder, int workerCount)
    : folder_(std::move(folder)),
      catalogue_(AssetCatalogue::Load(folder_)),
      mainThread_(std::this_thread::get_id()),
      workers_(workerCount) {
    current = this;
    AttachToRuntime();
}

AssetStore::~AssetStore() {
    DetachFromRuntime();
    // A newer store may have taken over; it stays current when an older one goes.
    if (current == this) current = nullptr;
}

AssetStore* AssetStore::TryCurrent() { return current; }

void AssetStore::AttachToRuntime() {
    runtime_ = Runtime::TryCurrent();
    if (!runtime_) return;
    // The generation is kept beside the pointer because a later Runtime could sit at the same
    // address; DetachFromRuntime compares both.
    runtimeGeneration_ = Runtime::Generation();
    runtime_->Stages().assetCompletions = [this] { DeliverCompletions(); };
}

void AssetStore::DetachFromRuntime() {
    // Only while that Runtime still lives (a newer or older one changes the generation).
    if (runtime_ && Runtime::Generation() == runtimeGeneration_ && Runtime::TryCurrent() == runtime_)
        runtime_->Stages().assetCompletions = nullptr;
}

AssetStore::Request AssetStore::ResolveAddress(const std::string& address) const {
    Request request{address, {}};
    if (const auto* entry = catalogue_.Find(address)) request.entries.push_back(*entry);
    else Log::Error("[AssetStore] No asset at address '{}' in {}", address, folder_);
    return request;
}

// One missing address empties the request, so StartLoad fails the key as a whole: of three
// addresses with the second unknown, the first one's entry is dropped too.
AssetStore::Request AssetStore::ResolveKey(const std::string& key) const {
    Request request{key, {}};
    const auto* addresses = catalogue_.AddressesOf(key);
    if (!addresses || addresses->empty()) {
        Log::Error("[AssetStore] No assets under key '{}' in {}", key, folder_);
        return request;
    }
    for (const auto& address : *addresses) {
        const auto* entry = catalogue_.Find(address);
        if (!entry) {
            Log::Error("[AssetStore] Key '{}' lists address '{}', which is not in {}", key, address, folder_);
            request.entries.clear();
            return request;
        }
        request.entries.push_back(*entry);
    }
    return request;
}

AssetHandle AssetStore::StartLoad(std::type_index type, Request request, DecodeStep step, bool onThisThread) {
    auto operation = std::make_shared<AssetOperation>(type, liveCount_, mainThread_);
    if (request.entries.empty()) {
        // A failed lookup still goes through the queue, so callbacks added to the returned handle
        // run on delivery, as for a load that read files.
        QueueCompletion(operation);
        operation->Finish(AssetStatus::Failed, {});
    } else if (onThisThread) {
        RunLoad(operation, request, step);
    } else {
        // The job holds a share of the operation, so that outlives the caller's handle, and a bare
        // this, which stays valid because workers_ is destroyed before the other members.
        workers_.Enqueue([this, operation, request = std::move(request), step] { RunLoad(operation, request, step); });
    }
    return AssetHandle(operation);
}

void AssetStore::RunLoad(const std::shared_ptr<AssetOperation>& operation, const Request& request, DecodeStep step) {
    std::vector<LoadedAsset> assets;
    bool ok = true;
    for (const auto& entry : request.entries) {
        if (operation->IsReleased()) break;  // given back meanwhile: stop reading
        if (!LoadEntry(entry, step, assets)) {
            ok = false;
            break;
        }
    }
    // Leaving the loop on a release keeps ok true; this turns it into a failure, so a half-read
    // list is not reported as a success.
    ok = ok && !operation->IsReleased();
    // Queued before it is finished, so a frame after IsDone() is sure to deliver it.
    QueueCompletion(operation);
    operation->Finish(ok ? AssetStatus::Succeeded : AssetStatus::Failed, ok ? std::move(assets) : std::vector<LoadedAsset>{});
}

bool AssetStore::LoadEntry(const AssetCatalogue::Entry& entry, DecodeStep step, std::vector<LoadedAsset>& out) const {
    const auto path = std::filesystem::path(folder_) / entry.file;
    RegularFileRead file = readFile_(path, step.maxFileBytes);
    if (!file.Ok()) {
        Log::Error("[AssetStore] Cannot read {} (address '{}'): it {}", path.string(), entry.address, file.error);
        return false;
    }
    std::string error;
    auto value = step.decode(std::vector<std::uint8_t>(file.bytes.begin(), file.bytes.end()), error);
    if (!value) {
        Log::Error("[AssetStore] Cannot decode {} (address '{}'): {}", path.string(), entry.address, error);
        return false;
    }
    out.push_back({entry.address, entry.name, std::move(value)});
    return true;
}

void AssetStore::QueueCompletion(std::shared_ptr<AssetOperation> operation) {
    std::lock_guard lock(completedMutex_);
    completed_.push_back(std::move(operation));
}

void AssetStore::DeliverCompletions() {
    std::vector<std::shared_ptr<AssetOperation>> finished;
    {
        std::lock_guard lock(completedMutex_);
        // Swapped out so callbacks run without the lock: one that starts a load can queue its
        // completion, which then waits for the next call.
        finished.swap(completed_);
    }
    std::vector<std::shared_ptr<AssetOperation>> unfinished;  // queued a moment before finishing
    for (auto& operation : finished) {
        // Deliver does nothing if the callbacks were already delivered or the operation was
        // released.
        if (operation->IsDone()) operation->Deliver();
        else unfinished.push_back(std::move(operation));
    }
    if (unfinished.empty()) return;
    std::lock_guard lock(completedMutex_);
    completed_.insert(completed_.end(), unfinished.begin(), unfinished.end());
}

}  // namespace engine
