#pragma once
// AssetHandle: the caller's view of one asset-store load. Copies share the load; Release (through any
// copy) gives it back, after which every copy is invalid and the assets may be freed. A default
// handle is invalid and never completes.
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/assets/AssetOperation.h"
#include "engine/assets/AssetStatus.h"
#include "engine/assets/LoadedAsset.h"

namespace engine {

class AssetHandle {
public:
    AssetHandle() = default;
    explicit AssetHandle(std::shared_ptr<AssetOperation> operation) : operation_(std::move(operation)) {}

    bool IsValid() const { return operation_ && !operation_->IsReleased(); }
    bool IsDone() const { return IsValid() && operation_->IsDone(); }
    AssetStatus Status() const { return IsValid() ? operation_->Status() : AssetStatus::None; }
    bool Succeeded() const { return Status() == AssetStatus::Succeeded; }

    // Blocks until the load has finished; on the main thread its completion callbacks then run.
    void WaitForCompletion() const;
    // The same for at most `bound` (AssetOperation::WaitFor); true when the load has finished.
    bool WaitForCompletion(std::chrono::milliseconds bound) const;
    // Runs on the main thread once the load has finished (at once if it already has been delivered).
    void OnCompleted(std::function<void(const AssetHandle&)> callback) const;

    // The first asset of a succeeded load, or nullptr (not done, failed, released, other type).
    template <class T>
    std::shared_ptr<const T> Result() const {
        auto all = Results<T>();
        return all.empty() ? nullptr : all.front().asset;
    }
    // Every asset of a succeeded load, in the catalogue's order for the key.
    template <class T>
    std::vector<NamedAsset<T>> Results() const {
        std::vector<NamedAsset<T>> typed;
        if (!Succeeded() || operation_->Type() != std::type_index(typeid(T))) return typed;
        for (auto& asset : operation_->Assets())
            typed.push_back({asset.name, std::static_pointer_cast<const T>(asset.value)});
        return typed;
    }

    void Release();
    bool operator==(const AssetHandle& other) const { return operation_ == other.operation_; }

private:
    std::shared_ptr<AssetOperation> operation_;
};

}  // namespace engine
