/*
 * Show and Retry both run Load, which asks the loader for a handle and hands it to Present, at
 * once or on completion; failed_ then decides whether a tap loads again.
 */
#include "engine/ui/LoadedPicture.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

void LoadedPicture::Show(Loader loader) {
    loader_ = std::move(loader);
    Load();
}

void LoadedPicture::OnPointerClick() { Retry(); }

void LoadedPicture::Retry() {
    if (failed_) Load();
}

void LoadedPicture::Load() {
    shown_ = loader_ ? loader_() : AssetHandle();
    // Cleared before the outcome is known, so a tap during a running load does not start another.
    failed_ = false;
    if (!shown_.IsValid()) {
        if (auto* picture = image.Get()) picture->SetSprite(nullptr);
        SetMessage("");
        return;
    }
    if (shown_.IsDone()) {
        Present(shown_);
        return;
    }
    if (auto* picture = image.Get()) picture->SetSprite(nullptr);
    SetMessage(LoadingMessage);
    // Only the load still shown is presented: a newer Show or a retry replaced an older one.
    shown_.OnCompleted([self = ObjectRef<LoadedPicture>(this)](const AssetHandle& load) {
        // The load may outlast this object, so the reference is checked first.
        if (LoadedPicture* view = self.Get(); view && view->shown_ == load) view->Present(load);
    });
}

void LoadedPicture::Present(const AssetHandle& load) {
    auto picture = load.Result<Picture>();
    // A null result counts as failure; this is tested before the move below empties picture.
    failed_ = picture == nullptr;
    if (auto* target = image.Get()) target->SetSprite(std::move(picture));
    SetMessage(failed_ ? FailedMessage : "");
}

void LoadedPicture::SetMessage(const char* text) {
    if (auto* label = message.Get()) label->SetText(text);
}

}  // namespace engine
