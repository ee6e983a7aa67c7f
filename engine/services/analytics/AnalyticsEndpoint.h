#pragma once
// AnalyticsEndpoint: where batches of events go and how the project key may be shown.
// A service address must be https://, or http:// to this machine (loopback, for tests), without a
// user name or password. Batches are posted to "{host}/batch/" with the key in the body (the batch
// endpoint, the default), or to "{host}/i/v1/analytics/events" with the key as a bearer token (the
// capture endpoint, for services that have it). The key is a secret: logs show at most its first
// six characters.
#include <optional>
#include <string>

namespace engine {

enum class AnalyticsEndpointKind { Batch,
                                   Capture };

class AnalyticsEndpoint {
public:
    // The endpoint a setting names ("batch" or "capture"); nothing for any other word.
    static std::optional<AnalyticsEndpointKind> KindNamed(const std::string& name);
    // The address batches of that kind go to on a service address; nothing, with `error` saying why,
    // when the address is refused.
    static std::optional<std::string> BatchUrl(const std::string& host, std::string& error,
                                               AnalyticsEndpointKind kind = AnalyticsEndpointKind::Batch);
    // The first six characters of the key (fewer for a short key) followed by "…".
    static std::string MaskedKey(const std::string& key);
};

}  // namespace engine
