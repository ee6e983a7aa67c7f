#pragma once
// RoutineScheduler: keeps the started routines and resumes them in the frame loop's routine phase and
// at the end of the frame. Stopped and finished routines are swept outside of any resume.
#include <memory>
#include <vector>

#include "engine/core/Coroutine.h"

namespace engine {

class RoutineScheduler {
public:
    RoutineId Start(Component* owner, Routine routine, std::uint64_t frame);
    void Stop(RoutineId id);
    void StopAll(const Component* owner);
    void ResumeFrame(std::uint64_t frame, double time);  // NextFrame, Until and Seconds waits
    void ResumeEndOfFrame();                             // EndOfFrame waits
    void Sweep();                                        // frees finished and stopped routines
    std::size_t RunningCount() const;

private:
    void Resume(RoutineTask& task);
    static bool ConditionHolds(RoutineTask& task);
    std::vector<std::unique_ptr<RoutineTask>> tasks_;
    RoutineId lastId_ = 0;
};

}  // namespace engine
