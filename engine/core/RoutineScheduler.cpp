/*
 * Runs coroutines as tasks: Start runs one up to its first wait, and the two resume calls continue
 * it once that wait is over. Stop and StopAll only set a flag and Sweep alone erases tasks, so a
 * routine may start or stop others, or itself, while the list is being walked. Tasks are visited
 * in the order they were started.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

namespace engine {

RoutineId RoutineScheduler::Start(Component* owner, Routine routine, std::uint64_t frame) {
    auto task = std::make_unique<RoutineTask>();
    task->id = ++lastId_;
    task->owner = owner;
    task->root = std::move(routine);
    // A routine that is already done gets an id but no task, so Stop with that id finds nothing.
    if (task->root.Done()) return task->id;
    task->root.handle_.promise().task = task.get();
    task->resumePoint = task->root.handle_;
    // Keeps the task out of this frame's routine phase: with waitFrame 7, ResumeFrame(7) skips it
    // and ResumeFrame(8) looks at it.
    task->waitFrame = frame;
    // Refers to the task itself, which stays put if the vector of pointers grows because the
    // routine starts another one during Resume.
    RoutineTask& ref = *task;
    tasks_.push_back(std::move(task));
    Resume(ref);
    return ref.id;
}

void RoutineScheduler::Stop(RoutineId id) {
    for (auto& t : tasks_)
        if (t->id == id) t->stopped = true;
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (auto& t : tasks_)
        if (t->owner == owner) t->stopped = true;
}

void RoutineScheduler::Resume(RoutineTask& task) {
    // The old wait is cleared before resuming, because the next one is set while the coroutine
    // runs and must survive.
    task.wait = RoutineWait::None;
    task.until = nullptr;
    task.resumePoint.resume();
}

void RoutineScheduler::ResumeFrame(std::uint64_t frame, double time) {
    // Routines started during this phase were already run up to their first wait.
    const std::size_t count = tasks_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineTask& t = *tasks_[i];
        if (t.stopped || t.finished || t.waitFrame >= frame) continue;
        bool ready = false;
        switch (t.wait) {
        case RoutineWait::NextFrame: ready = true; break;
        case RoutineWait::Until: ready = ConditionHolds(t); break;
        case RoutineWait::Seconds: ready = time + 1e-9 >= t.wakeTime; break;  // summed frame steps round
        // EndOfFrame waits land here and are left for ResumeEndOfFrame.
        default: break;
        }
        if (ready) Resume(t);
    }
}

// A condition that throws ends its routine, as an exception inside the routine does.
bool RoutineScheduler::ConditionHolds(RoutineTask& task) {
    try {
        return task.until && task.until();
    } catch (...) {
        task.StopOnException();
        return false;
    }
}

void RoutineScheduler::ResumeEndOfFrame() {
    // Fixed beforehand, so a routine started during this pass is not resumed in it, even if it
    // already waits for the end of the frame.
    const std::size_t count = tasks_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineTask& t = *tasks_[i];
        if (!t.stopped && !t.finished && t.wait == RoutineWait::EndOfFrame) Resume(t);
    }
}

// Must not be called from inside a routine: the task being run could be among those freed.
void RoutineScheduler::Sweep() {
    std::erase_if(tasks_, [](const std::unique_ptr<RoutineTask>& t) { return t->stopped || t->finished; });
}

std::size_t RoutineScheduler::RunningCount() const {
    return static_cast<std::size_t>(std::count_if(
        tasks_.begin(), tasks_.end(), [](const std::unique_ptr<RoutineTask>& t) { return !t->stopped && !t->finished; }));
}

}  // namespace engine
