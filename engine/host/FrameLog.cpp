/*
 * Times the work between BeginFrame and EndFrame and appends one line per frame while the file is
 * open, so BeginFrame must come first in each frame.
 */
#include "engine/host/FrameLog.h"

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

bool FrameLog::Open(const std::string& path) {
    file_.reset(std::fopen(path.c_str(), "w"));
    if (!file_) {
        Log::Error("cannot write the frame log {}: {}", path, std::strerror(errno));
        return false;
    }
    path_ = path;
    return true;
}

void FrameLog::BeginFrame() { began_ = std::chrono::steady_clock::now(); }

void FrameLog::EndFrame(std::uint64_t frameNumber) {
    if (!file_) return;
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began_).count();
    if (std::fprintf(file_.get(), "%llu %.3f\n", static_cast<unsigned long long>(frameNumber), ms) < 0) {
        Log::Error("cannot write the frame log {}: {}", path_, std::strerror(errno));
        // Closing here makes later EndFrame calls return early, so a full disk is reported once,
        // not every frame.
        file_.reset();
    }
}

void FrameLog::Close() {
    if (!file_) return;
    // Flushed explicitly because Closer drops fclose's result.
    if (std::fflush(file_.get()) != 0) Log::Error("cannot write the frame log {}: {}", path_, std::strerror(errno));
    file_.reset();
}

}  // namespace engine
