#pragma once
// LocalRewardVideo: one loaded house ad of the LocalAdNetwork. Showing it opens a HouseAdVideo over
// the screen; disposing of it closes that at once, without further events.
#include <memory>
#include <string>

#include "engine/core/ObjectRef.h"
#include "engine/services/ads/HouseAdCreative.h"
#include "engine/services/ads/HouseAdVideo.h"
#include "engine/services/ads/RewardVideoAd.h"

namespace engine {

class LocalRewardVideo final : public RewardVideoAd {
public:
    LocalRewardVideo(HouseAdCreative creative, HouseAdVideo::Script script);
    ~LocalRewardVideo() override;

    void SetInteractionListener(std::shared_ptr<RewardVideoInteractionListener> listener) override;
    // Opens the video. A video that is playing or disposed of is not shown again (warning only).
    void Show() override;
    void Dispose() override;

    HouseAdVideo* Player() const { return player_.Get(); }  // the video on screen, if any

private:
    HouseAdCreative creative_;
    HouseAdVideo::Script script_;
    std::shared_ptr<RewardVideoInteractionListener> listener_;
    ObjectRef<HouseAdVideo> player_;
    bool disposed_ = false;
};

}  // namespace engine
