#pragma once
// Routines: C++20 coroutines run by the frame loop on behalf of a component.
//
//   Routine Blink(Image* img) {
//       while (true) { img->Toggle(); co_await Seconds(0.5); }
//   }
//   StartCoroutine(Blink(image));
//
// A routine may await NextFrame() (resumes in the routine phase of the next frame), EndOfFrame()
// (resumes at the end of this frame), Until(pred) (resumes in the first routine phase in which pred
// holds; does not wait if it already holds), Seconds(s) (game time), or another Routine (runs it
// as a nested step and goes on when it ends).
#include <coroutine>
#include <cstdint>
#include <functional>

namespace engine {

class Component;
struct RoutineTask;
using RoutineId = std::uint64_t;

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        RoutineTask* task = nullptr;
        std::coroutine_handle<> continuation;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;  // an empty routine, already done
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    bool Done() const { return !handle_ || handle_.done(); }

    // Awaiting a routine from another runs it in place.
    bool await_ready() const noexcept { return Done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    friend class RoutineScheduler;
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

enum class RoutineWait { None,
                         NextFrame,
                         EndOfFrame,
                         Until,
                         Seconds };

// One started routine: its root frame, what it waits for, and the frame it last suspended in.
struct RoutineTask {
    RoutineId id = 0;
    Component* owner = nullptr;
    Routine root;
    std::coroutine_handle<> resumePoint;
    RoutineWait wait = RoutineWait::None;
    std::function<bool()> until;
    double wakeTime = 0;
    std::uint64_t waitFrame = 0;
    bool finished = false;
    bool stopped = false;

    void Suspend(RoutineWait kind, std::coroutine_handle<> at);
    // Inside a catch block: logs the exception being handled and stops the routine.
    void StopOnException();
};

struct WaitAwaiter {
    RoutineWait kind;
    std::function<bool()> until;
    double seconds = 0;
    bool await_ready() const { return kind == RoutineWait::Until && until(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

WaitAwaiter NextFrame();
WaitAwaiter EndOfFrame();
WaitAwaiter Until(std::function<bool()> predicate);
WaitAwaiter Seconds(double seconds);

}  // namespace engine
