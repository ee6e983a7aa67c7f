#include "engine/assets/AssetHandle.h"

namespace engine {

void AssetHandle::WaitForCompletion() const {
    if (!IsValid()) return;
    operation_->Wait();
    if (operation_->IsMainThread()) operation_->Deliver();
}

void AssetHandle::OnCompleted(std::function<void(const AssetHandle&)> callback) const {
    if (!IsValid()) return;
    operation_->OnCompleted([self = *this, callback = std::move(callback)] { callback(self); });
}

void AssetHandle::Release() {
    if (operation_) operation_->Release();
}

}  // namespace engine
