/*
 * Checks how event listeners and object references end. Subscribe hands back a Subscription that
 * owns the connection: resetting or destroying it removes the listener, even in the middle of a
 * dispatch, and it may outlive the event. Components tie their listeners to their own life through
 * Listen, and ObjectRef reads empty once its target is marked for destruction. The last two tests
 * therefore look both right after Destroy and after the frame that frees the object.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/FakeClock.h"
#include "engine/core/Runtime.h"

namespace {

TEST(EventTest, ListenersRunInSubscriptionOrder) {
    engine::Event<int> e;
    std::vector<std::string> calls;
    // The subscriptions must be kept in variables: a discarded return value would disconnect its
    // listener at once.
    const auto a = e.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
    const auto b = e.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
    e.Invoke(1);
    e.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "a2", "b2"}));
}

TEST(EventTest, ResetDuringDispatchSkipsTheRemovedListener) {
    engine::Event<> e;
    std::vector<std::string> calls;
    // Declared ahead of the first listener, which captures it by reference and resets it before
    // its turn in the same dispatch. On the second Invoke the reset finds nothing left to remove.
    engine::Subscription second;
    const auto first = e.Subscribe([&] {
        calls.push_back("first");
        second.Reset();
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
    engine::Subscription self, late;
    self = e.Subscribe([&] {
        calls.push_back("once");
        // The callback goes on using its captures after removing itself, so the event must keep a
        // running callback alive until it returns. The listener added next is not called in this
        // dispatch, only in the second.
        self.Reset();
        late = e.Subscribe([&] { calls.push_back("late"); });
    });
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"once"}));
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"once", "late"}));
}

TEST(EventTest, ASubscriptionDisconnectsWhenItGoesOutOfScope) {
    engine::Event<> e;
    int n = 0;
    {
        const auto scoped = e.Subscribe([&] { ++n; });
        e.Invoke();
    }
    e.Invoke();
    EXPECT_EQ(n, 1);
    EXPECT_EQ(e.ListenerCount(), 0u);
}

TEST(EventTest, ASubscriptionOutlivingItsEventResetsSafely) {
    engine::Subscription left;
    {
        engine::Event<> e;
        left = e.Subscribe([] {});
        EXPECT_TRUE(left.IsConnected());
    }
    EXPECT_FALSE(left.IsConnected());
    left.Reset();  // the event is gone: nothing to disconnect
}

TEST(EventTest, AMovedSubscriptionKeepsTheListenerOnce) {
    engine::Event<> e;
    int n = 0;
    engine::Subscription moved;
    {
        auto original = e.Subscribe([&] { ++n; });
        // The moved-from original is destroyed at the brace below and must not disconnect the
        // listener: n would then stay 0, and a duplicated connection would make it 2.
        moved = std::move(original);
    }
    e.Invoke();
    EXPECT_EQ(n, 1);
}

// A listener that captures `this` of a component whose object is destroyed before the event fires.
struct Listener final : engine::Component {
    int heard = 0;
    void Watch(engine::Event<>& e) {
        // Capturing a bare this is sound only because Listen ties the subscription to the
        // component; a plain Subscribe whose result was kept elsewhere could call into freed
        // memory.
        Listen(e, [this] { ++heard; });
    }
};

TEST(EventTest, AComponentsListenersEndWhenItIsDestroyed) {
    // The clock is declared before the runtime built on it, so it is destroyed after it.
    engine::FakeClock clock;
    engine::Runtime runtime(clock);
    engine::Event<> e;
    auto* object = engine::GameObject::Create("Listener");
    auto* listener = object->AddComponent<Listener>();
    listener->Watch(e);
    e.Invoke();
    EXPECT_EQ(listener->heard, 1);
    engine::Object::Destroy(object);
    EXPECT_EQ(e.ListenerCount(), 0u);  // at the Destroy call, before the object is freed
    runtime.RunFrame();
    e.Invoke();  // would reach the freed component without the scoped subscription
    EXPECT_EQ(e.ListenerCount(), 0u);
}

TEST(ObjectRefTest, ReadsEmptyFromDestroyOnAndAfterTheTargetIsFreed) {
    engine::FakeClock clock;
    engine::Runtime runtime(clock);
    auto* object = engine::GameObject::Create("Target");
    auto* target = object->AddComponent<Listener>();
    engine::ObjectRef<Listener> ref = target;
    engine::ObjectRef<engine::GameObject> objectRef = object;
    EXPECT_EQ(ref.Get(), target);
    engine::Object::Destroy(object);
    // Already empty although the object is not freed until RunFrame, so code that checks the
    // reference cannot pick up an object that is on its way out.
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_FALSE(objectRef);
    runtime.RunFrame();
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(engine::ObjectRef<Listener>().Get(), nullptr);
}

}  // namespace
