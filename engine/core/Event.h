#pragma once
// Event<Args...>: an observer list. Listeners run synchronously in subscription order. A listener
// unsubscribed during a dispatch is not called later in that dispatch; one subscribed during a
// dispatch is first called by the next one. Subscribe hands back the Subscription that keeps the
// listener connected: hold it as long as the listener may run (Component::Listen holds it for a
// component's life).
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Subscription.h"

namespace engine {

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Subscription Subscribe(Listener listener) {
        const EventToken token = ++core_->lastToken;
        core_->entries.push_back({token, std::move(listener), true});
        return Subscription(core_, token);
    }

    void Invoke(Args... args) {
        // The core is held for the dispatch: a listener may destroy the event's owner.
        std::shared_ptr<Core> core = core_;
        ++core->dispatchDepth;
        const std::size_t count = core->entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (!core->entries[i].alive) continue;
            Listener listener = core->entries[i].listener;  // a copy: the listener may unsubscribe itself
            listener(args...);
        }
        if (--core->dispatchDepth == 0) core->Compact();
    }

    // Disconnects every listener; their subscriptions stay valid and become no-ops.
    void Clear() {
        for (auto& e : core_->entries) e.alive = false;
        if (core_->dispatchDepth == 0) core_->Compact();
    }

    std::size_t ListenerCount() const {
        std::size_t n = 0;
        for (const auto& e : core_->entries) n += e.alive ? 1 : 0;
        return n;
    }

private:
    struct Entry {
        EventToken token;
        Listener listener;
        bool alive;
    };

    struct Core final : detail::EventCore {
        void Remove(EventToken token) override {
            for (auto& e : entries)
                if (e.token == token) e.alive = false;
            if (dispatchDepth == 0) Compact();
        }
        void Compact() {
            std::erase_if(entries, [](const Entry& e) { return !e.alive; });
        }
        std::vector<Entry> entries;
        EventToken lastToken = 0;
        int dispatchDepth = 0;
    };

    std::shared_ptr<Core> core_ = std::make_shared<Core>();
};

}  // namespace engine
