/*
 * Host's coroutines append a line to trace as they pass each step, mostly with the frame count, so
 * a test can check both the order and the frame in which a wait ended. A test starts one through
 * StartCoroutine, moves the engine on with Frames(n) and compares the trace or the number of
 * running routines. A routine runs up to its first wait inside StartCoroutine, so the work before
 * that wait is already recorded at frame 0. The later tests check what ends a routine:
 * deactivation, destruction or an exception.
 */
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

using engine::GameObject;
using engine::Routine;

namespace {

class Host : public engine::Component {
public:
    std::vector<std::string> trace;

    Routine WaitFrames() {
        trace.push_back("begin@" + Frame());
        co_await engine::NextFrame();
        trace.push_back("next@" + Frame());
        co_await engine::EndOfFrame();
        trace.push_back("end@" + Frame());
    }
    // The flag comes by pointer so that a test can change it after the start; it must outlive the
    // wait, since the condition reads it on later frames.
    Routine WaitUntil(const bool* flag) {
        co_await engine::Until([flag] { return *flag; });
        trace.push_back("until@" + Frame());
    }
    Routine Inner() {
        trace.push_back("inner");
        co_await engine::NextFrame();
        trace.push_back("inner done@" + Frame());
    }
    Routine Outer() {
        co_await Inner();
        trace.push_back("outer@" + Frame());
    }
    Routine Forever() {
        while (true) {
            trace.push_back("tick");
            co_await engine::NextFrame();
        }
    }
    // Writes to a vector owned by the caller, because trace dies with the host and could not be
    // read after a Destroy.
    Routine TickInto(std::vector<std::string>* out) {
        while (true) {
            out->push_back("tick");
            co_await engine::NextFrame();
        }
    }
    Routine Wait(double seconds) {
        co_await engine::Seconds(seconds);
        trace.push_back("seconds@" + Frame());
    }
    Routine Throws() {
        co_await engine::NextFrame();
        throw std::runtime_error("boom");
    }
    // The condition either returns false or throws, so the line after the wait is never reached.
    Routine UntilThrows(const bool* armed) {
        co_await engine::Until([armed] {
            if (*armed) throw std::runtime_error("lost the handle");
            return false;
        });
        trace.push_back("never");
    }

private:
    static std::string Frame() { return std::to_string(engine::Runtime::Current().FrameCount()); }
};

class RoutineTest : public EngineFixture {
protected:
    // The base fixture's members are constructed before this initializer runs, so the object is
    // made once they stand.
    Host* host = GameObject::Create("host")->AddComponent<Host>();
};

TEST_F(RoutineTest, NextFrameAndEndOfFrame) {
    host->StartCoroutine(host->WaitFrames());
    EXPECT_EQ(host->trace, (std::vector<std::string>{"begin@0"})) << "runs at once up to its first wait";
    Frames(1);
    // One frame serves both waits: NextFrame resumes during frame 1 and EndOfFrame later in the
    // same frame.
    EXPECT_EQ(host->trace, (std::vector<std::string>{"begin@0", "next@1", "end@1"}));
    EXPECT_EQ(runtime.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, UntilWaitsForTheCondition) {
    bool flag = false;
    host->StartCoroutine(host->WaitUntil(&flag));
    Frames(3);
    EXPECT_TRUE(host->trace.empty());
    flag = true;
    Frames(1);
    // The condition is false in frames 1 to 3 and true when looked at in frame 4.
    EXPECT_EQ(host->trace, (std::vector<std::string>{"until@4"}));
}

TEST_F(RoutineTest, AwaitingARoutineRunsItInPlace) {
    host->StartCoroutine(host->Outer());
    Frames(1);
    // The outer routine goes on in the same frame as the inner one finishes; the nesting costs no
    // extra frame.
    EXPECT_EQ(host->trace, (std::vector<std::string>{"inner", "inner done@1", "outer@1"}));
}

TEST_F(RoutineTest, SecondsFollowGameTime) {
    host->StartCoroutine(host->Wait(0.1));  // six frames of 1/60 s
    Frames(5);
    EXPECT_TRUE(host->trace.empty());
    Frames(1);
    EXPECT_EQ(host->trace, (std::vector<std::string>{"seconds@6"}));
}

TEST_F(RoutineTest, RoutinesEndWithTheirComponentAndOnDeactivation) {
    host->StartCoroutine(host->Forever());
    Frames(2);
    // One tick at the start plus one in each of two frames makes 3.
    EXPECT_EQ(host->trace.size(), 3u);
    host->gameObject()->SetActive(false);
    Frames(2);
    EXPECT_EQ(host->trace.size(), 3u) << "deactivation stops routines";
    host->gameObject()->SetActive(true);
    // A new start is needed to have a routine running again, which the Destroy below must then
    // end.
    host->StartCoroutine(host->Forever());
    engine::Object::Destroy(host->gameObject());
    Frames(2);
    EXPECT_EQ(runtime.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, RoutinesStopWhenDestroyIsCalledNotAtTheEndOfTheFrame) {
    std::vector<std::string> ticks;  // outlives the host
    host->StartCoroutine(host->TickInto(&ticks));
    Frames(1);
    ASSERT_EQ(ticks.size(), 2u);
    engine::Object::Destroy(host);  // as a step of this frame would, before the routine phase
    Frames(1);
    EXPECT_EQ(ticks.size(), 2u) << "a destroyed component's routine did not run again";
}

TEST_F(RoutineTest, ExceptionEndsOnlyThatRoutine) {
    host->StartCoroutine(host->Throws());
    host->StartCoroutine(host->Forever());
    Frames(2);
    EXPECT_TRUE(log.Contains("A routine stopped on an exception: boom"));
    EXPECT_EQ(runtime.Routines().RunningCount(), 1u);
}

TEST_F(RoutineTest, AConditionThatThrowsEndsOnlyThatRoutine) {
    bool armed = false;
    host->StartCoroutine(host->UntilThrows(&armed));
    host->StartCoroutine(host->Forever());
    Frames(1);
    armed = true;
    Frames(2);
    EXPECT_TRUE(log.Contains("A routine stopped on an exception: lost the handle"));
    EXPECT_EQ(runtime.Routines().RunningCount(), 1u);
    // One tick at the start, one in the first frame and two after arming make 4.
    EXPECT_EQ(std::count(host->trace.begin(), host->trace.end(), "tick"), 4) << "the other routine went on";
}

TEST_F(RoutineTest, InactiveComponentCannotStartRoutines) {
    host->gameObject()->SetActive(false);
    EXPECT_EQ(host->StartCoroutine(host->Forever()), 0u);
    // The empty trace shows that calling Forever() does not run its body by itself; StartCoroutine
    // would have to.
    EXPECT_TRUE(host->trace.empty());
}

}  // namespace
