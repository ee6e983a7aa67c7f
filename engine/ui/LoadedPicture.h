#pragma once
// LoadedPicture: shows, on an Image, the picture an asset load brings, without ever waiting for it.
// While the load runs the image is empty (its frame shows through) and the message says "图片加载中…";
// a failed load says "图片未能加载\n点按重试", and a tap on this object asks the loader again (the
// load comes back when the server does). The component sits on the picture's frame, which takes the tap.
#include <functional>

#include "engine/assets/AssetHandle.h"
#include "engine/core/ObjectRef.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class Image;
class Text;

class LoadedPicture final : public UiBehaviour {
public:
    static constexpr const char* LoadingMessage = "图片加载中…";
    static constexpr const char* FailedMessage = "图片未能加载\n点按重试";

    // Where the picture and the message go; set before Show.
    ObjectRef<Image> image;
    ObjectRef<Text> message;

    // The loader gives the load to show (called now, and again on each retry); an empty loader or an
    // invalid load shows nothing.
    using Loader = std::function<AssetHandle()>;
    void Show(Loader loader);

    bool Failed() const { return failed_; }
    void Retry();   // a failed load is asked of the loader again (what a tap does)

protected:
    bool IsPointerTarget() const override { return failed_; }
    void OnPointerClick() override;

private:
    void Load();
    void Present(const AssetHandle& load);
    void SetMessage(const char* text);

    Loader loader_;
    AssetHandle shown_;
    bool failed_ = false;
};

}  // namespace engine
