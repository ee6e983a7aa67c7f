#include "engine/services/analytics/DeliveryBackoff.h"

#include <algorithm>

namespace engine {

BatchVerdict DeliveryBackoff::Judge(const HttpOutcome& outcome) {
    const long status = outcome.status;
    if (status >= 200 && status < 300) return BatchVerdict::Delivered;
    // A redirect that was not followed (elsewhere, too many hops) has not reached the service either.
    if (status == 0 || (status >= 300 && status < 400) || status == 408 || status == 429 || status >= 500)
        return BatchVerdict::Retry;
    return BatchVerdict::Refused;
}

std::chrono::seconds DeliveryBackoff::NextWait(const HttpOutcome& outcome) {
    std::chrono::seconds wait = wait_;
    // With 8 s stored, a Retry-After of 3 gives 8, 60 gives 60 and 900 gives 300.
    if (outcome.retryAfter) wait = std::clamp(*outcome.retryAfter, wait, LongestWait);
    wait_ = std::min(wait_ * 2, LongestWait);
    return wait;
}

}  // namespace engine
