#pragma once
// ScriptRunner: plays an automation script, one action per frame, from the frame's input stage.
// A failing action logs "<script>:<line>: <what went wrong>" and ends the script as failed.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/host/AutomationScript.h"

namespace engine {

class GameObject;
class UiSystem;

class ScriptRunner {
public:
    explicit ScriptRunner(AutomationScript script) : script_(std::move(script)) {}

    // The colour of the last frame drawn at a screen point (pixels, origin bottom-left); nothing
    // where there is no frame to read.
    using PixelReader = std::function<std::optional<Color>(Vector2 screen)>;
    void SetPixelReader(PixelReader reader) { pixels_ = std::move(reader); }
    // Gives the screen a new size in pixels; false where the host cannot.
    using Resizer = std::function<bool(Vector2 size)>;
    void SetResizer(Resizer resizer) { resize_ = std::move(resizer); }

    void Step(UiSystem& ui);                       // this frame's part of the script
    std::optional<std::string> TakeShotRequest();  // a PNG to write once this frame is drawn
    void ReportShot(bool written);                 // how the host's write went
    bool Finished() const { return failed_ || (next_ >= script_.Commands().size() && !waiting_); }
    bool Failed() const { return failed_; }
    // Called when the run ends: a script cut short (by a frame limit or a quit) fails, naming where.
    void EndOfRun();

private:
    bool StillWaiting();
    void Perform(const ScriptCommand& command, UiSystem& ui);
    void Click(const ScriptCommand& command, UiSystem& ui);
    void ExpectText(const ScriptCommand& command);
    void ExpectColor(const ScriptCommand& command);
    void ExpectPixel(const ScriptCommand& command);
    void ExpectVisible(const ScriptCommand& command, bool visible);
    void ExpectInside(const ScriptCommand& command, UiSystem& ui);
    void ExpectInSight(const ScriptCommand& command, UiSystem& ui);
    void ExpectSizes(const ScriptCommand& command, UiSystem& ui);
    void Resize(const ScriptCommand& command, UiSystem& ui);
    void Fail(const ScriptCommand& command, const std::string& message);

    AutomationScript script_;
    std::size_t next_ = 0;
    bool failed_ = false;
    bool waiting_ = false;
    double waitFrames_ = 0;
    double waitUntil_ = 0;
    std::optional<std::string> shot_;
    const ScriptCommand* shotCommand_ = nullptr;
    PixelReader pixels_;
    Resizer resize_;
};

}  // namespace engine
