#pragma once
// DeliveryBackoff: what an answer means for the batch it answered, and how long to wait before the
// next try. A 2xx delivers it; no answer (connection error, time-out), a 3xx (a redirect the
// transport did not follow), 408, 429 and 5xx are tried
// again after a wait that doubles from 1 s up to 5 minutes, or after the answer's Retry-After when
// that is longer (at most 5 minutes too); any other answer refuses the batch, which is dropped so a
// bad key cannot loop forever.
#include <chrono>

#include "engine/services/analytics/HttpBatchTransport.h"

namespace engine {

// Split: refused as too large (413); the same events go again at once, fewer per batch.
enum class BatchVerdict { Delivered,
                          Retry,
                          Refused,
                          Split };

class DeliveryBackoff {
public:
    static constexpr std::chrono::seconds FirstWait{1};
    static constexpr std::chrono::seconds LongestWait{300};

    static BatchVerdict Judge(const HttpOutcome& outcome);

    // The wait before the next try after a failed one (each call doubles the next plain wait).
    std::chrono::seconds NextWait(const HttpOutcome& outcome);
    void Reset() { wait_ = FirstWait; }  // after a delivery

private:
    std::chrono::seconds wait_ = FirstWait;
};

}  // namespace engine
