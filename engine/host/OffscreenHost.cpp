/*
 * Supplies the shared loop's renderer; a null one fails the run.
 */
#include "engine/host/OffscreenHost.h"

#include "engine/render/SdlRenderer.h"

namespace engine {

bool OffscreenHost::Open() {
    renderer_ = SdlRenderer::Offscreen();
    return renderer_ != nullptr;
}

}  // namespace engine
