/*
 * Plays a parsed script against the live UI, starting at most one command per Step. Perform sends
 * actions to the UiSystem and runs checks that find objects by path and compare what they show or
 * where they stand. Drawing and the surface belong to the host: a shot is left as a request for
 * TakeShotRequest and answered through ReportShot, while pixels_ and resize_ are callbacks that
 * may be unset. Any failure goes through Fail, after which Step does nothing more.
 */
#include "engine/host/ScriptRunner.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <utility>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/host/Clipboard.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void ScriptRunner::Step(UiSystem& ui) {
    if (failed_ || StillWaiting() || next_ >= script_.Commands().size()) return;
    // next_ moves on before the command runs, so during a wait the waiting command is at next_ -
    // 1, which EndOfRun relies on.
    Perform(script_.Commands()[next_++], ui);
}

// Counts down once per Step, and the Step that ends the wait also runs the next command. After
// "wait 2" the first Step leaves 1 and still waits; the second leaves 0 and goes on. So "wait 1"
// adds no idle frame.
bool ScriptRunner::StillWaiting() {
    if (!waiting_) return false;
    if (waitFrames_ > 0) waitFrames_ -= 1;
    waiting_ = waitFrames_ > 0 || Time::RealtimeSinceStartup() < waitUntil_;
    return waiting_;
}

void ScriptRunner::Perform(const ScriptCommand& command, UiSystem& ui) {
    using Kind = ScriptCommand::Kind;
    switch (command.kind) {
    case Kind::Click: return Click(command, ui);
    case Kind::Type: return ui.TextInput(command.target);
    case Kind::Key: return ui.KeyDown(command.key);
    case Kind::WaitFrames:
        waiting_ = command.amount > 0;
        waitFrames_ = command.amount;
        // Clears the time left by an earlier "wait <secs>s", since StillWaiting holds on while
        // either limit is unmet.
        waitUntil_ = 0;
        return;
    case Kind::WaitSeconds:
        waiting_ = true;
        waitFrames_ = 0;
        waitUntil_ = Time::RealtimeSinceStartup() + command.amount;
        return;
    case Kind::Shot:
        shot_ = command.target;
        // Points into the script's command list so that ReportShot can name the line later; the
        // list must not change in the meantime.
        shotCommand_ = &command;
        return;
    case Kind::ExpectText: return ExpectText(command);
    case Kind::ExpectColor: return ExpectColor(command);
    case Kind::ExpectPixel: return ExpectPixel(command);
    case Kind::ExpectVisible: return ExpectVisible(command, true);
    case Kind::ExpectHidden: return ExpectVisible(command, false);
    case Kind::ExpectInside: return ExpectInside(command, ui);
    case Kind::ExpectInSight: return ExpectInSight(command, ui);
    case Kind::ExpectSizes: return ExpectSizes(command, ui);
    case Kind::Resize: return Resize(command, ui);
    case Kind::ExpectClipboard:
        if (const std::string held = Clipboard::Text(); held != command.target)
            Fail(command, "expect-clipboard: holds '" + held + "', expected '" + command.target + "'");
        return;
    }
}

void ScriptRunner::Click(const ScriptCommand& command, UiSystem& ui) {
    ui.Layout();  // objects made since the last frame's layout stand where they will be drawn
    GameObject* target = GameObject::Find(command.target);
    const RectTransform* rt = RectTransform::Of(target);
    if (!rt) return Fail(command, "click " + command.target + ": no active UI object at that path");
    const Rect world = rt->WorldRect();
    // Fractions become a screen point: an object at (100, 200) of size 80x40 with the default 0.5,
    // 0.5 is clicked at (140, 220).
    const Vector2 at = world.min + Vector2{world.size.x * command.at.x, world.size.y * command.at.y};
    GameObject* hit = ui.Raycast(at);
    // The topmost hit may be a descendant, such as a label inside a button, and still counts.
    // Anything else means a player could not press the target there, so no pointer event is sent.
    if (!hit || !hit->IsChildOf(target))
        return Fail(command, "click " + command.target + (command.at.x == 0.5f && command.at.y == 0.5f ? ": its centre" : ": that point") +
                                 " is covered by " + (hit ? hit->Path() : "nothing that takes the pointer"));
    ui.PointerDown(at);
    ui.PointerUp(at);
}

void ScriptRunner::ExpectText(const ScriptCommand& command) {
    GameObject* target = GameObject::Find(command.target);
    if (!target) return Fail(command, "expect-text " + command.target + ": no active object at that path");
    std::string shown;
    // The InputField is asked first, so an object that has both components is judged by the
    // field's text.
    if (auto* field = target->GetComponent<InputField>()) shown = field->GetText();
    else if (auto* text = target->GetComponent<Text>()) shown = text->GetText();
    else return Fail(command, "expect-text " + command.target + ": the object has no Text or InputField");
    if (shown != command.text)
        Fail(command, "expect-text " + command.target + ": shows '" + shown + "', expected '" + command.text + "'");
}

namespace {

// "#rrggbb" of a colour, each channel rounded to 0..255.
std::string Hex(const Color& c) {
    // Clamping keeps each channel to two hex digits; 0.5 becomes 127.5, rounds to 128 and prints
    // as 80.
    auto channel = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    return fmt::format("#{:02x}{:02x}{:02x}", channel(c.r), channel(c.g), channel(c.b));
}

// Visible: active in the hierarchy, and no canvas group at or above it has alpha 0.
bool IsVisible(const GameObject* go) {
    // A missing object counts as not visible, which is why expect-hidden passes for a path that
    // finds nothing.
    if (!go || !go->ActiveInHierarchy()) return false;
    for (; go; go = go->Parent())
        if (const auto* group = go->GetComponent<CanvasGroup>(); group && group->Alpha() <= 0) return false;
    return true;
}

}  // namespace

void ScriptRunner::ExpectColor(const ScriptCommand& command) {
    const GameObject* target = GameObject::Find(command.target);
    const Graphic* graphic = target ? static_cast<const Graphic*>(target->GetComponent<Text>()) : nullptr;
    if (target && !graphic) graphic = target->GetComponent<Image>();
    if (!graphic) return Fail(command, "expect-color " + command.target + ": no active object with a Text or Image there");
    const std::string shown = Hex(graphic->GetColor());
    // Both sides go through Hex, so they are compared in the same rounded, lowercase form. The
    // optional is dereferenced unchecked: command.text must already be a colour that FromHex
    // accepts.
    if (shown != Hex(*Color::FromHex(command.text)))
        Fail(command, "expect-color " + command.target + ": is " + shown + ", expected " + command.text);
}

void ScriptRunner::ExpectPixel(const ScriptCommand& command) {
    const RectTransform* rt = RectTransform::Of(GameObject::Find(command.target));
    if (!rt) return Fail(command, "expect-pixel " + command.target + ": no active UI object at that path");
    // No layout is forced first, unlike in the geometry checks, because the pixel comes from a
    // frame already drawn. An unset callback and an empty answer both end as "no frame drawn".
    const std::optional<Color> drawn = pixels_ ? pixels_(rt->WorldRect().Center()) : std::nullopt;
    if (!drawn) return Fail(command, "expect-pixel " + command.target + ": no frame drawn to read");
    if (Hex(*drawn) != Hex(*Color::FromHex(command.text)))
        Fail(command, "expect-pixel " + command.target + ": drawn " + Hex(*drawn) + " at its centre, expected " + command.text);
}

void ScriptRunner::ExpectVisible(const ScriptCommand& command, bool visible) {
    if (IsVisible(GameObject::Find(command.target)) == visible) return;
    Fail(command, (visible ? "expect-visible " : "expect-hidden ") + command.target + (visible ? ": hidden" : ": visible"));
}

void ScriptRunner::ExpectInside(const ScriptCommand& command, UiSystem& ui) {
    ui.Layout();
    const RectTransform* inner = RectTransform::Of(GameObject::Find(command.target));
    const RectTransform* outer = RectTransform::Of(GameObject::Find(command.text));
    // The message names the inner path if that one is missing, even when both are.
    if (!inner || !outer)
        return Fail(command, "expect-inside " + command.target + ": no active UI object at " + (inner ? command.text : command.target));
    const Rect in = inner->WorldRect(), out = outer->WorldRect();
    constexpr float Slack = 0.01f;  // rounding of the layout
    // With an outer left edge at 100, an inner one at 99.995 passes and one at 99.98 fails.
    if (in.min.x >= out.min.x - Slack && in.min.y >= out.min.y - Slack && in.min.x + in.size.x <= out.min.x + out.size.x + Slack &&
        in.min.y + in.size.y <= out.min.y + out.size.y + Slack)
        return;
    Fail(command, fmt::format("expect-inside {}: its rectangle ({}, {}) to ({}, {}) is not within {}'s ({}, {}) to ({}, {})", command.target,
                              in.min.x, in.min.y, in.min.x + in.size.x, in.min.y + in.size.y, command.text, out.min.x, out.min.y,
                              out.min.x + out.size.x, out.min.y + out.size.y));
}

namespace {

constexpr float SightTolerance = 1;  // pixels: rounding at the edges

// Each edge may stick out by up to the tolerance: on a screen 540 wide, a right edge at 541 passes
// and one at 541.5 does not.
bool Inside(const Rect& inner, const Rect& outer) {
    return inner.min.x >= outer.min.x - SightTolerance && inner.min.y >= outer.min.y - SightTolerance &&
           inner.Max().x <= outer.Max().x + SightTolerance && inner.Max().y <= outer.Max().y + SightTolerance;
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.Max().x - SightTolerance && b.min.x < a.Max().x - SightTolerance && a.min.y < b.Max().y - SightTolerance &&
           b.min.y < a.Max().y - SightTolerance;
}

std::string Describe(const Rect& r) {
    return fmt::format("({:.0f},{:.0f})-({:.0f},{:.0f})", r.min.x, r.min.y, r.Max().x, r.Max().y);
}

}  // namespace

// Tests run from visibility to screen, masks and covers, and the first that fails is the one
// reported.
void ScriptRunner::ExpectInSight(const ScriptCommand& command, UiSystem& ui) {
    ui.Layout();
    const GameObject* target = GameObject::Find(command.target);
    const RectTransform* rt = RectTransform::Of(target);
    if (!rt || !IsVisible(target)) return Fail(command, "expect-in-sight " + command.target + ": not shown");
    const Rect rect = rt->WorldRect();
    const std::string where = "expect-in-sight " + command.target + " at " + Describe(rect);
    if (!Inside(rect, {{0, 0}, ui.ScreenSize()})) return Fail(command, where + ": beyond the screen's edge");
    // Starts at the parent, so a mask on the object itself is not tested against its own
    // rectangle.
    for (const GameObject* p = target->Parent(); p; p = p->Parent())
        if (p->GetComponent<RectMask>() && !Inside(rect, RectTransform::Of(p)->WorldRect()))
            return Fail(command, where + ": clipped by the mask of " + p->Name());
    std::istringstream covers(command.text);
    // Paths are split at whitespace, so a cover's path cannot contain a space. An empty list
    // passes.
    for (std::string path; covers >> path;) {
        const GameObject* cover = GameObject::Find(path);
        // IsVisible comes first because it turns away a null cover; a missing or hidden cover
        // therefore hides nothing. Only rectangles are compared, not the drawing order.
        if (IsVisible(cover) && Overlap(rect, RectTransform::Of(cover)->WorldRect()))
            return Fail(command, where + ": under " + path + " at " + Describe(RectTransform::Of(cover)->WorldRect()));
    }
}

namespace {

// Calls visit(object) for every active object under the root, depth first.
template <class Visit>
void ForEachActive(const GameObject* go, Visit& visit) {
    // An inactive object ends the descent, as nothing below it can be active in the hierarchy.
    // Groups of alpha 0 do not stop it, so the visitor must test for those itself.
    if (!go->ActiveInHierarchy()) return;
    visit(go);
    for (std::size_t i = 0; i < go->ChildCount(); ++i) ForEachActive(go->Child(i), visit);
}

std::string PathOf(const GameObject* go) {
    std::string path = go->Name();
    for (const GameObject* p = go->Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
    return path;
}

}  // namespace

// Every button and text that shows on screen, measured as laid out: the first one too small fails.
void ScriptRunner::ExpectSizes(const ScriptCommand& command, UiSystem& ui) {
    ui.Layout();
    const Rect screen{{0, 0}, ui.ScreenSize()};
    const auto target = static_cast<float>(command.amount), text = static_cast<float>(command.textAmount);
    // Collected across all root canvases and joined into a single failure, so one run lists each
    // offender.
    std::vector<std::string> problems;
    auto visit = [&](const GameObject* go) {
        if (!IsVisible(go)) return;
        const RectTransform* rt = RectTransform::Of(go);
        // Objects off the screen are skipped, as are those reaching into it by no more than the
        // tolerance.
        if (!rt || !Overlap(rt->WorldRect(), screen)) return;
        const Rect r = rt->WorldRect();
        // Buttons that are not interactable are exempt. With a minimum of 48, a side of 47 passes
        // and one of 46.9 fails.
        if (const auto* button = go->GetComponent<Button>(); button && button->IsInteractable() &&
                                                             (r.size.x < target - SightTolerance || r.size.y < target - SightTolerance))
            problems.push_back(fmt::format("{}: a button of {:.0f}x{:.0f} dp, under {} dp", PathOf(go), r.size.x, r.size.y, target));
        const auto* label = go->GetComponent<Text>();
        const Canvas* canvas = Canvas::Above(go);
        // The font size is in canvas units, so it is scaled before comparing: 14 at a factor of
        // 1.5 counts as 21. The 0.05 absorbs rounding; empty labels have nothing to measure.
        if (label && !label->GetText().empty() && canvas && label->FontSize() * canvas->ScaleFactor() < text - 0.05f)
            problems.push_back(fmt::format("{}: text of {:.1f} dp, under {} dp", PathOf(go), label->FontSize() * canvas->ScaleFactor(), text));
    };
    for (const Canvas* canvas : ui.RootCanvases()) ForEachActive(canvas->gameObject(), visit);
    if (!problems.empty()) Fail(command, fmt::format("expect-sizes: {}", fmt::join(problems, "; ")));
}

// This frame is laid out and drawn at the new size.
void ScriptRunner::Resize(const ScriptCommand& command, UiSystem& ui) {
    // The host must accept the size before the UI is told, so the layout never takes a size the
    // surface refused. Here command.at holds pixels, not fractions.
    if (!resize_ || !resize_(command.at))
        return Fail(command, fmt::format("resize {:.0f}x{:.0f}: this host cannot take that size", command.at.x, command.at.y));
    ui.SetScreenSize(command.at);
}

// Emptying the request as it is handed out keeps the same shot from being written again next
// frame; shotCommand_ stays for ReportShot.
std::optional<std::string> ScriptRunner::TakeShotRequest() { return std::exchange(shot_, std::nullopt); }

void ScriptRunner::ReportShot(bool written) {
    // shotCommand_ is null until the script has asked for a shot, and then there is no line to
    // blame.
    if (!written && shotCommand_) Fail(*shotCommand_, "shot " + shotCommand_->target + ": not written");
}

// If a wait is the last of five commands, next_ is already 5 and past the end, so index 4 is the
// one to report.
void ScriptRunner::EndOfRun() {
    if (Finished()) return;
    // Unfinished: a wait is still running (the command before next_) or next_ has not run yet.
    Fail(script_.Commands()[waiting_ ? next_ - 1 : next_], "the run ended before the script did");
}

// Only logs and sets the flag; it does not throw, so a caller with steps left must return by
// itself.
void ScriptRunner::Fail(const ScriptCommand& command, const std::string& message) {
    Log::Error("{}:{}: {}", script_.Name(), command.line, message);
    failed_ = true;
}

}  // namespace engine
