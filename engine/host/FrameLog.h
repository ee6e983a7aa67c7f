#pragma once
// FrameLog: the frame-time record of a run (`--frame-log FILE`): one line per frame, "<frame number>
// <main-thread milliseconds>", the time the frame's work took on the main thread (input, update,
// layout, paint and present; not the wait for the next frame). Lines go through the stream's buffer.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace engine {

class FrameLog {
public:
    // Opens (truncates) the file; false, with the reason logged, when it cannot be written.
    bool Open(const std::string& path);
    bool IsOpen() const { return file_ != nullptr; }
    void BeginFrame();
    void EndFrame(std::uint64_t frameNumber);
    void Close();

private:
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Closer> file_;
    std::string path_;
    std::chrono::steady_clock::time_point began_;
};

}  // namespace engine
