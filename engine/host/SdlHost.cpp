/*
 * Runs the frame loop as Begin, then RunOneFrame with Pace between frames until it returns false,
 * then End. Begin hangs input and render callbacks on the Runtime's stages, so the script's action
 * and the painting both happen inside Runtime::RunFrame. End takes them off again before Shutdown.
 * A script, when there is one, can finish the run and decides the exit code together with the
 * final screenshot.
 */
#include "engine/host/SdlHost.h"

#include <chrono>
#include <thread>

#include "engine/core/FakeClock.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/ScreenSpace.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {
double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

SdlHost::SdlHost(HostOptions options) : options_(std::move(options)) {}

SdlHost::~SdlHost() = default;

// The vertical sync count wins over the target rate: (30, 2, 60) gives 2/60 s, (30, 0, 60) gives
// 1/30 s.
double SdlHost::FrameInterval(int targetFrameRate, int vSyncCount, int refreshRate) {
    if (vSyncCount > 0) return static_cast<double>(vSyncCount) / (refreshRate > 0 ? refreshRate : 60);
    return targetFrameRate > 0 ? 1.0 / targetFrameRate : 0;
}

bool SdlHost::LoadScript() {
    if (options_.scriptPath.empty()) return true;
    std::string error;
    auto script = AutomationScript::Load(options_.scriptPath, error);
    if (!script) {
        Log::Error("{}", error);
        return false;
    }
    script_.emplace(std::move(*script));
    // Looks up renderer_ only when called: Begin loads the script before Open makes the renderer.
    script_->SetPixelReader([this](Vector2 screen) -> std::optional<Color> {
        const Picture shot = renderer_->Capture();
        const ScreenSpace pixels{static_cast<float>(shot.Height())};
        const int x = pixels.PixelColumn(screen), y = pixels.PixelRow(screen);
        if (x < 0 || y < 0 || x >= shot.Width() || y >= shot.Height()) return std::nullopt;
        // Rows follow one another, four bytes a pixel: in a picture 100 wide, x 3 and y 2 start at
        // byte (2 * 100 + 3) * 4 = 812.
        const std::uint8_t* p = shot.Pixels() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(shot.Width()) + static_cast<std::size_t>(x)) * 4;
        return Color{static_cast<float>(p[0]) / 255.f, static_cast<float>(p[1]) / 255.f, static_cast<float>(p[2]) / 255.f, 1};
    });
    script_->SetResizer([this](Vector2 size) { return Resize(size); });
    return true;
}

int SdlHost::Run(Runtime& runtime, const RunLimits& limits) {
    if (!Begin(runtime)) return 1;
    while (RunOneFrame(runtime, limits)) Pace(runtime);
    return End(runtime);
}

bool SdlHost::Begin(Runtime& runtime) {
    // The script and the frame log come first, so a bad path ends the run before any target is
    // opened.
    if (!LoadScript() || (!options_.frameLogPath.empty() && !frameLog_.Open(options_.frameLogPath)) || !Open()) {
        runtime.Shutdown();
        return false;
    }
    UiSystem& ui = UiSystem::Current();
    runtime.Stages().input = [this, &runtime, &ui] {
        ui.SetScreenSize(ScreenSize());
        PumpEvents(runtime, ui);
        if (script_) script_->Step(ui);
    };
    runtime.Stages().render = [this, &ui] {
        ui.Paint(frame_);
        renderer_->Draw(frame_);
    };
    nextFrameAt_ = Now();
    framesRun_ = 0;
    return true;
}

bool SdlHost::RunOneFrame(Runtime& runtime, const RunLimits& limits) {
    // Tested before counting, so a limit of 3 runs exactly three frames; a limit of 0 means none.
    if (runtime.QuitRequested() || (limits.maxFrames && framesRun_ >= limits.maxFrames)) return false;
    ++framesRun_;
    if (options_.clock) options_.clock->Advance(options_.clock->Step());
    frameLog_.BeginFrame();
    runtime.RunFrame();
    frameLog_.EndFrame(framesRun_);
    // Comes before the Finished test below, so a shot asked for by the script's last command is
    // still written and reported.
    AfterFrame();
    return !(script_ && script_->Finished());
}

int SdlHost::End(Runtime& runtime) {
    if (script_) script_->EndOfRun();
    bool ok = !(script_ && script_->Failed());
    // SavePng stands left of the &&, so the picture is written even when the script failed.
    if (!options_.screenshotPath.empty()) ok = renderer_->SavePng(options_.screenshotPath) && ok;
    runtime.Stages().input = nullptr;
    runtime.Stages().render = nullptr;
    runtime.Shutdown();
    frameLog_.Close();
    return ok ? 0 : 1;
}

void SdlHost::AfterFrame() {
    if (!script_) return;
    if (auto shot = script_->TakeShotRequest()) script_->ReportShot(renderer_->SavePng(*shot));
}

void SdlHost::Pace(Runtime& runtime) {
    if (options_.clock) return;  // fake time: as fast as it goes
    const double interval = FrameInterval(runtime.TargetFrameRate(), runtime.VSyncCount(), RefreshRate());
    if (interval <= 0) return;
    // Steps from the last deadline, not from now, so late wake-ups do not add up. With an interval
    // of 0.1 and a deadline of 5.0, reaching here at 5.05 keeps 5.0 and skips the sleep; at 5.2
    // the deadline moves to 5.2.
    nextFrameAt_ += interval;
    const double now = Now();
    if (nextFrameAt_ < now - interval) nextFrameAt_ = now;  // fell behind: do not rush to catch up
    if (nextFrameAt_ > now) std::this_thread::sleep_for(std::chrono::duration<double>(nextFrameAt_ - now));
}

}  // namespace engine
