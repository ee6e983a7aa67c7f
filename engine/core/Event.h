#pragma once
// Event<Args...>: an observer list. Listeners run synchronously in subscription order. A listener
// unsubscribed during a dispatch is not called later in that dispatch; one subscribed during a
// dispatch is first called by the next one.
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

using EventToken = std::uint64_t;

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    EventToken Subscribe(Listener listener) {
        EventToken token = ++lastToken_;
        entries_.push_back({token, std::move(listener), true});
        return token;
    }

    // Removes the listener of this token; an unknown or spent token does nothing.
    void Unsubscribe(EventToken token) {
        for (auto& e : entries_)
            if (e.token == token) e.alive = false;
        if (dispatchDepth_ == 0) Compact();
    }

    void Invoke(Args... args) {
        ++dispatchDepth_;
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (!entries_[i].alive) continue;
            Listener listener = entries_[i].listener;  // a copy: the listener may unsubscribe itself
            listener(args...);
        }
        if (--dispatchDepth_ == 0) Compact();
    }

    void Clear() {
        for (auto& e : entries_) e.alive = false;
        if (dispatchDepth_ == 0) Compact();
    }

    std::size_t ListenerCount() const {
        std::size_t n = 0;
        for (const auto& e : entries_) n += e.alive ? 1 : 0;
        return n;
    }

private:
    struct Entry {
        EventToken token;
        Listener listener;
        bool alive;
    };

    void Compact() {
        std::erase_if(entries_, [](const Entry& e) { return !e.alive; });
    }

    std::vector<Entry> entries_;
    EventToken lastToken_ = 0;
    int dispatchDepth_ = 0;
};

}  // namespace engine
