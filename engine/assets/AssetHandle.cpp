#include "engine/assets/AssetHandle.h"

namespace engine {

void AssetHandle::WaitForCompletion() const {
    if (!IsValid()) return;
    operation_->Wait();
    if (operation_->IsMainThread()) operation_->Deliver();
}

bool AssetHandle::WaitForCompletion(std::chrono::milliseconds bound) const {
    if (!IsValid() || !operation_->WaitFor(bound)) return false;
    if (operation_->IsMainThread()) operation_->Deliver();
    return true;
}

void AssetHandle::OnCompleted(std::function<void(const AssetHandle&)> callback) const {
    if (!IsValid()) return;
    // The operation keeps the callback, so the callback must not keep the operation: a load that is
    // never delivered (its store went first) would otherwise hold itself and its assets for ever.
    operation_->OnCompleted([weak = std::weak_ptr<AssetOperation>(operation_), callback = std::move(callback)] {
        if (auto operation = weak.lock()) callback(AssetHandle(std::move(operation)));
    });
}

void AssetHandle::Release() {
    if (operation_) operation_->Release();
}

}  // namespace engine
