/*
 * Load does nothing, and Show reports the unavailable message within the call itself, provided an
 * error callback was given.
 */
#include "game/UI/GamePlay/RewardAdRequest.h"

namespace game {

void RewardAdRequest::Load(RewardAdType) {}

void RewardAdRequest::Show(RewardAdType, std::function<void()>, std::function<void()>,
                           std::function<void(const std::string&)> onError) {
    if (onError) onError(UnavailableMessage);
}

}  // namespace game
