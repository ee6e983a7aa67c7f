#pragma once
// Subscription: the listening of one listener to one Event. It is move-only and disconnects its
// listener when destroyed or Reset, so a listener capturing its owner never outlives the owner.
// An Event that dies first leaves its subscriptions empty: resetting them later is safe.
#include <cstdint>
#include <memory>

namespace engine {

using EventToken = std::uint64_t;

namespace detail {
// What a subscription needs of its event: removal of one listener by its token.
class EventCore {
public:
    virtual ~EventCore() = default;
    virtual void Remove(EventToken token) = 0;
};
}  // namespace detail

class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::EventCore> event, EventToken token) : event_(std::move(event)), token_(token) {}
    Subscription(Subscription&& other) noexcept { *this = std::move(other); }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            event_ = std::move(other.event_);
            token_ = other.token_;
            other.event_.reset();
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    // Disconnects the listener now; the subscription is empty afterwards.
    void Reset() {
        if (auto event = event_.lock()) event->Remove(token_);
        event_.reset();
    }
    // Whether the listener is still connected to a living event.
    bool IsConnected() const { return !event_.expired(); }

private:
    std::weak_ptr<detail::EventCore> event_;
    EventToken token_ = 0;
};

}  // namespace engine
