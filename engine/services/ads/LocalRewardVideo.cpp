/*
 * Plays one loaded house ad: Show hands the stored creative, script and listener to a
 * HouseAdVideo, and Dispose stops that video and bars any later Show.
 */
#include "engine/services/ads/LocalRewardVideo.h"

#include "engine/core/Log.h"

namespace engine {

LocalRewardVideo::LocalRewardVideo(HouseAdCreative creative, HouseAdVideo::Script script)
    : creative_(std::move(creative)), script_(std::move(script)) {}

LocalRewardVideo::~LocalRewardVideo() { Dispose(); }

void LocalRewardVideo::SetInteractionListener(std::shared_ptr<RewardVideoInteractionListener> listener) {
    listener_ = std::move(listener);
}

void LocalRewardVideo::Show() {
    if (disposed_ || player_) {
        Log::Warning("House ad: a video that is {} cannot be shown", disposed_ ? "disposed of" : "playing");
        return;
    }
    player_ = HouseAdVideo::Play(creative_, script_, listener_);
}

// May run a second time from the destructor; player_ has been reset by then, so Stop is not
// repeated.
void LocalRewardVideo::Dispose() {
    disposed_ = true;
    listener_.reset();
    if (HouseAdVideo* player = player_.Get()) player->Stop();
    player_.Reset();
}

}  // namespace engine
