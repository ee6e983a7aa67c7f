#pragma once
// RewardVideoAd: a loaded rewarded video of an ad network client. Attach a listener, show it, and
// dispose of it once it is closed (or no longer wanted); a disposed video is not used again.
#include <memory>

#include "engine/services/ads/RewardVideoInteractionListener.h"

namespace engine {

class RewardVideoAd {
public:
    virtual ~RewardVideoAd() = default;
    // The listener of the next showing; its events come on the main thread.
    virtual void SetInteractionListener(std::shared_ptr<RewardVideoInteractionListener> listener) = 0;
    virtual void Show() = 0;
    virtual void Dispose() = 0;  // frees the network's resources; ends a showing without more events
};

}  // namespace engine
