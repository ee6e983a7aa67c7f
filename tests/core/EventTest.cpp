#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace {

TEST(EventTest, ListenersRunInSubscriptionOrder) {
    engine::Event<int> e;
    std::vector<std::string> calls;
    e.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
    e.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
    e.Invoke(1);
    e.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "a2", "b2"}));
}

TEST(EventTest, UnsubscribeDuringDispatchSkipsTheRemovedListener) {
    engine::Event<> e;
    std::vector<std::string> calls;
    engine::EventToken second = 0;
    e.Subscribe([&] {
        calls.push_back("first");
        e.Unsubscribe(second);
    });
    second = e.Subscribe([&] { calls.push_back("second"); });
    e.Invoke();
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first"}));
    EXPECT_EQ(e.ListenerCount(), 1u);
}

TEST(EventTest, ListenerMayRemoveItselfAndNewListenersWaitForTheNextDispatch) {
    engine::Event<> e;
    std::vector<std::string> calls;
    engine::EventToken self = 0;
    self = e.Subscribe([&] {
        calls.push_back("once");
        e.Unsubscribe(self);
        e.Subscribe([&] { calls.push_back("late"); });
    });
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"once"}));
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"once", "late"}));
}

TEST(EventTest, UnknownTokenDoesNothing) {
    engine::Event<> e;
    int n = 0;
    e.Subscribe([&] { ++n; });
    e.Unsubscribe(12345);
    e.Invoke();
    EXPECT_EQ(n, 1);
}

}  // namespace
