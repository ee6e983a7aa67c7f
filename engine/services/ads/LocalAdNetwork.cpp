/*
 * Answers ad requests from its settings with no real network behind them: LoadRewardVideo queues a
 * request with a due time, and Poll later hands each due one to Deliver, which reports an error or
 * a new LocalRewardVideo. No load result arrives unless Poll is called.
 */
#include "engine/services/ads/LocalAdNetwork.h"

#include "engine/core/Time.h"
#include "engine/services/ads/LocalRewardVideo.h"

namespace engine {

LocalAdNetwork::LocalAdNetwork(LocalAdNetworkSettings settings, CreativeSource creatives)
    : settings_(settings), creatives_(std::move(creatives)) {}

void LocalAdNetwork::Init(const AdNetworkConfig&) { initialised_ = true; }

void LocalAdNetwork::Start(StartCallback onStarted) {
    // Init must come before Start, or the callback hears false; it is called before Start returns.
    ready_ = initialised_;
    if (onStarted) onStarted(ready_, ready_ ? "house ads ready" : "not initialised");
}

void LocalAdNetwork::LoadRewardVideo(const AdSlot& slot, std::shared_ptr<RewardVideoLoadListener> listener) {
    pending_.push_back({Time::RealtimeSinceStartup() + settings_.loadDelaySeconds, slot, std::move(listener)});
}

void LocalAdNetwork::Poll() {
    if (pending_.empty()) return;
    const double now = Time::RealtimeSinceStartup();
    // Taken out before delivery: a listener may ask for the next load at once.
    std::vector<PendingLoad> due;
    // Entries are moved out just before being erased, and those due in one Poll are delivered in
    // the order they were queued.
    std::erase_if(pending_, [&](PendingLoad& load) {
        if (load.dueAt > now) return false;
        due.push_back(std::move(load));
        return true;
    });
    for (const PendingLoad& load : due) Deliver(load);
}

void LocalAdNetwork::Deliver(const PendingLoad& load) const {
    if (!load.listener) return;
    // failOnLoad wins over a missing fill: with both set up, the listener hears only
    // LoadFailedCode.
    if (settings_.failOnLoad) return load.listener->OnError(LoadFailedCode, LoadFailedMessage);
    if (!settings_.fill) return load.listener->OnError(NoFillCode, NoFillMessage);
    HouseAdVideo::Script script{settings_.videoSeconds, settings_.failOnShow, settings_.closeBeforeReward,
                                "reward_name=" + load.slot.rewardName +
                                    ", reward_amount=" + std::to_string(load.slot.rewardAmount)};
    auto ad = std::make_shared<LocalRewardVideo>(creatives_ ? creatives_() : HouseAdCreative{}, std::move(script));
    load.listener->OnRewardVideoAdLoad(ad);
    load.listener->OnRewardVideoCached();
    load.listener->OnRewardVideoCached(ad);
}

}  // namespace engine
