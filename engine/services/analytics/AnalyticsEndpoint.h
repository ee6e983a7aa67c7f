#pragma once
// AnalyticsEndpoint: where batches of events go and how the project key may be shown.
// A service address must be https://, or http:// to this machine (loopback, for tests), without a
// user name or password; batches are posted to "{host}/batch/". The key is a secret: logs show at
// most its first six characters.
#include <optional>
#include <string>

namespace engine {

class AnalyticsEndpoint {
public:
    // The batch address of a service address; nothing, with `error` saying why, when it is refused.
    static std::optional<std::string> BatchUrl(const std::string& host, std::string& error);
    // The first six characters of the key (fewer for a short key) followed by "…".
    static std::string MaskedKey(const std::string& key);
};

}  // namespace engine
