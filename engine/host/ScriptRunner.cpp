#include "engine/host/ScriptRunner.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void ScriptRunner::Step(UiSystem& ui) {
    if (failed_ || StillWaiting() || next_ >= script_.Commands().size()) return;
    Perform(script_.Commands()[next_++], ui);
}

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
        waitUntil_ = 0;
        return;
    case Kind::WaitSeconds:
        waiting_ = true;
        waitFrames_ = 0;
        waitUntil_ = Time::RealtimeSinceStartup() + command.amount;
        return;
    case Kind::Shot:
        shot_ = command.target;
        shotCommand_ = &command;
        return;
    case Kind::ExpectText: return ExpectText(command);
    }
}

void ScriptRunner::Click(const ScriptCommand& command, UiSystem& ui) {
    ui.Layout();   // objects made since the last frame's layout stand where they will be drawn
    GameObject* target = GameObject::Find(command.target);
    const RectTransform* rt = RectTransform::Of(target);
    if (!rt) return Fail(command, "click " + command.target + ": no active UI object at that path");
    const Rect world = rt->WorldRect();
    const Vector2 at = world.Center();
    GameObject* hit = ui.Raycast(at);
    if (!hit || !hit->IsChildOf(target))
        return Fail(command, "click " + command.target + ": its centre is covered by " + (hit ? hit->Path() : "nothing that takes the pointer"));
    ui.PointerDown(at);
    ui.PointerUp(at);
}

void ScriptRunner::ExpectText(const ScriptCommand& command) {
    GameObject* target = GameObject::Find(command.target);
    if (!target) return Fail(command, "expect-text " + command.target + ": no active object at that path");
    std::string shown;
    if (auto* field = target->GetComponent<InputField>()) shown = field->GetText();
    else if (auto* text = target->GetComponent<Text>()) shown = text->GetText();
    else return Fail(command, "expect-text " + command.target + ": the object has no Text or InputField");
    if (shown != command.text)
        Fail(command, "expect-text " + command.target + ": shows '" + shown + "', expected '" + command.text + "'");
}

std::optional<std::string> ScriptRunner::TakeShotRequest() { return std::exchange(shot_, std::nullopt); }

void ScriptRunner::ReportShot(bool written) {
    if (!written && shotCommand_) Fail(*shotCommand_, "shot " + shotCommand_->target + ": not written");
}

void ScriptRunner::EndOfRun() {
    if (Finished()) return;
    // Unfinished: a wait is still running (the command before next_) or next_ has not run yet.
    Fail(script_.Commands()[waiting_ ? next_ - 1 : next_], "the run ended before the script did");
}

void ScriptRunner::Fail(const ScriptCommand& command, const std::string& message) {
    Log::Error("{}:{}: {}", script_.Name(), command.line, message);
    failed_ = true;
}

}  // namespace engine
