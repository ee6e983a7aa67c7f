/*
 * Connects coroutine frames to the task they run for. Awaiting a wait records its kind and resume
 * point in the task; awaiting a routine passes the task down and jumps into the nested frame,
 * whose final suspend jumps back to the parent. An exception at any depth stops the whole task.
 */
#include "engine/core/Coroutine.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    // Once the task is stopped, as after an exception, the parent is not resumed: the task is
    // marked finished and control returns to whoever resumed it.
    if (p.continuation && !(p.task && p.task->stopped)) return p.continuation;
    if (p.task) p.task->finished = true;
    return std::noop_coroutine();
}

// A routine's frame always belongs to a started task: roots get theirs before they first run, nested
// routines their parent's before they are resumed.
void Routine::promise_type::unhandled_exception() { task->StopOnException(); }

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    handle_.promise().task = parent.promise().task;
    handle_.promise().continuation = parent;
    return handle_;
}

void RoutineTask::Suspend(RoutineWait kind, std::coroutine_handle<> at) {
    wait = kind;
    // This is the innermost suspended frame, so resuming continues a nested routine rather than
    // the root.
    resumePoint = at;
    waitFrame = Runtime::Current().FrameCount();
}

void RoutineTask::StopOnException() {
    try {
        // Rethrows the current exception to sort it by type; with none in flight, this would
        // terminate the program.
        throw;
    } catch (const std::exception& e) {
        Log::Error("A routine stopped on an exception: {}", e.what());
    } catch (...) {
        Log::Error("A routine stopped on an unknown exception");
    }
    stopped = true;
}

void WaitAwaiter::await_suspend(Routine::Handle h) {
    RoutineTask* task = h.promise().task;
    if (!task) return;
    if (kind == RoutineWait::Until) task->until = std::move(until);
    // At game time 10, Seconds(0.5) gives wakeTime 10.5.
    if (kind == RoutineWait::Seconds) task->wakeTime = Runtime::Current().GameTime() + seconds;
    task->Suspend(kind, h);
}

WaitAwaiter NextFrame() { return {RoutineWait::NextFrame, {}, 0}; }
WaitAwaiter EndOfFrame() { return {RoutineWait::EndOfFrame, {}, 0}; }
WaitAwaiter Until(std::function<bool()> predicate) { return {RoutineWait::Until, std::move(predicate), 0}; }
WaitAwaiter Seconds(double seconds) { return {RoutineWait::Seconds, {}, seconds}; }

}  // namespace engine
