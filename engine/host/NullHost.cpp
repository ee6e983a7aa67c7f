/*
 * Runs and counts frames from 0, so a limit of 3 allows three, advancing the fake clock before
 * each one.
 */
#include "engine/host/NullHost.h"

#include "engine/core/FakeClock.h"
#include "engine/core/Runtime.h"

namespace engine {

int NullHost::Run(Runtime& runtime, const RunLimits& limits) {
    for (std::uint64_t frame = 0; !runtime.QuitRequested(); ++frame) {
        if (limits.maxFrames && frame >= limits.maxFrames) break;
        if (clock_) clock_->Advance(clock_->Step());
        runtime.RunFrame();
    }
    runtime.Shutdown();
    return 0;
}

}  // namespace engine
