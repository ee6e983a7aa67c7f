#pragma once
// AdNetworkClient: a rewarded-video ad network as the game uses it. The built-in LocalAdNetwork plays
// house ads; a platform build may put a real network behind the same calls.
//
// Threads: Start's callback may come on any thread. Everything else is called on the main thread, and
// load results and showing events are delivered only from Poll, which the owner calls once a frame on
// the main thread (a network whose library calls back on its own threads queues them for Poll).
#include <functional>
#include <memory>
#include <string>

#include "engine/services/ads/AdNetworkConfig.h"
#include "engine/services/ads/AdSlot.h"
#include "engine/services/ads/RewardVideoLoadListener.h"

namespace engine {

class AdNetworkClient {
public:
    using StartCallback = std::function<void(bool success, const std::string& message)>;

    virtual ~AdNetworkClient() = default;
    virtual void Init(const AdNetworkConfig& config) = 0;
    virtual void Start(StartCallback onStarted) = 0;  // the callback is called once
    virtual bool IsReady() const = 0;                 // started successfully
    // Loads one rewarded video for the slot; the listener hears the result from a later Poll.
    virtual void LoadRewardVideo(const AdSlot& slot, std::shared_ptr<RewardVideoLoadListener> listener) = 0;
    virtual void Poll() = 0;
};

}  // namespace engine
