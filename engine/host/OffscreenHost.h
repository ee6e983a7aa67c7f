#pragma once
#include "engine/host/SdlHost.h"

namespace engine {

// Draws every frame into an offscreen surface of the options' size: screenshots and scripts
// without a display.
class OffscreenHost final : public SdlHost {
public:
    explicit OffscreenHost(HostOptions options) : SdlHost(std::move(options)) {}

protected:
    bool Open() override;
    Vector2 ScreenSize() const override { return options_.size; }
    bool Resize(Vector2 size) override {  // the surface takes the next frame's size
        options_.size = size;
        return true;
    }
};

}  // namespace engine
