#pragma once
// LocalAdNetwork: the built-in ad network. It always starts, fills every load with a house ad after
// the configured delay, and plays it as a full-screen card with a countdown (HouseAdVideo); its
// settings make it refuse to fill, fail, or close early, so every path of the ad flow can be played.
#include <functional>
#include <memory>
#include <vector>

#include "engine/services/ads/AdNetworkClient.h"
#include "engine/services/ads/HouseAdCreative.h"
#include "engine/services/ads/LocalAdNetworkSettings.h"

namespace engine {

class LocalAdNetwork final : public AdNetworkClient {
public:
    using CreativeSource = std::function<HouseAdCreative()>;  // asked once per loaded video

    static constexpr int NoFillCode = 20001;
    static constexpr int LoadFailedCode = 40000;
    static constexpr const char* NoFillMessage = "暂无可播放的广告";
    static constexpr const char* LoadFailedMessage = "广告请求失败";

    LocalAdNetwork(LocalAdNetworkSettings settings, CreativeSource creatives);

    void Init(const AdNetworkConfig& config) override;
    void Start(StartCallback onStarted) override;  // answers at once, on the calling thread
    bool IsReady() const override { return ready_; }
    void LoadRewardVideo(const AdSlot& slot, std::shared_ptr<RewardVideoLoadListener> listener) override;
    void Poll() override;  // delivers the loads whose delay has passed

    const LocalAdNetworkSettings& Behaviour() const { return settings_; }

private:
    struct PendingLoad {
        double dueAt;
        AdSlot slot;
        std::shared_ptr<RewardVideoLoadListener> listener;
    };
    void Deliver(const PendingLoad& load) const;

    LocalAdNetworkSettings settings_;
    CreativeSource creatives_;
    bool initialised_ = false;
    bool ready_ = false;
    std::vector<PendingLoad> pending_;  // in request order
};

}  // namespace engine
