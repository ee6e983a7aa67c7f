#pragma once
// SdlHost: the frame loop shared by the window and offscreen hosts. Each frame: the host's input
// (window events, the automation script's action), the Runtime's frame, which lays out and paints
// the UI into the renderer, a screenshot if the script asked for one, then waiting for the next
// frame's time (the Application's target frame rate, or the vertical sync count's rate).
#include <memory>
#include <optional>

#include "engine/host/FrameLog.h"
#include "engine/host/Host.h"
#include "engine/host/HostOptions.h"
#include "engine/host/ScriptRunner.h"
#include "engine/render/DrawList.h"

namespace engine {

class SdlRenderer;
class UiSystem;

class SdlHost : public Host {
public:
    ~SdlHost() override;
    int Run(Runtime& runtime, const RunLimits& limits) override;

    // Seconds between frames: 1/target rate, or the display's rate / vertical sync count (60 Hz
    // assumed) when the target is unset; 0 for no limit.
    static double FrameInterval(int targetFrameRate, int vSyncCount, int refreshRate = 60);

protected:
    explicit SdlHost(HostOptions options);
    // Run in three steps, for hosts whose frames are called from outside (the browser's): Begin opens
    // the target and plugs the host into the frame (false: it failed and the run is over), RunOneFrame
    // runs one frame (false: the run is over), End ends the run and returns the exit code.
    bool Begin(Runtime& runtime);
    bool RunOneFrame(Runtime& runtime, const RunLimits& limits);
    int End(Runtime& runtime);

    virtual bool Open() = 0;  // makes the target and renderer_
    virtual Vector2 ScreenSize() const = 0;
    virtual void PumpEvents(Runtime&, UiSystem&) {}  // the platform's input
    virtual int RefreshRate() const { return 60; }
    virtual bool Resize(Vector2) { return false; }  // the script's resize step; false: not here

    HostOptions options_;
    std::unique_ptr<SdlRenderer> renderer_;

private:
    bool LoadScript();
    void AfterFrame();
    void Pace(Runtime& runtime);

    std::optional<ScriptRunner> script_;
    DrawList frame_;
    FrameLog frameLog_;
    double nextFrameAt_ = 0;
    std::uint64_t framesRun_ = 0;
};

}  // namespace engine
