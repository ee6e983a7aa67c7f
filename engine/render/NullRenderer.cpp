/*
 * Refuses every screenshot with a log line, since no pixels exist here.
 */
#include "engine/render/NullRenderer.h"

#include "engine/core/Log.h"

namespace engine {

bool NullRenderer::SavePng(const std::string& path) {
    Log::Error("cannot write screenshot {}: nothing is drawn on this host", path);
    return false;
}

}  // namespace engine
