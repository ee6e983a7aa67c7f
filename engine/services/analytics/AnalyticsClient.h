#pragma once
// AnalyticsClient: what the game hands its play events to. Queueing, storing and delivery are the
// client's; the game neither waits for nor checks delivery.
#include <string>

#include "engine/services/analytics/AnalyticsEndpoint.h"
#include "engine/services/analytics/AnalyticsProperties.h"

namespace engine {

struct AnalyticsConfig {
    std::string projectKey;  // the service's project key; a secret: never logged
    std::string host;        // the service's address
    AnalyticsEndpointKind endpoint = AnalyticsEndpointKind::Batch;
    bool geoip = false;  // true: the service may derive a location from the sender's address
};

class AnalyticsClient {
public:
    virtual ~AnalyticsClient() = default;

    virtual void Start(const AnalyticsConfig& config) = 0;
    // Attaches the property to every event captured after this call (a later value replaces it).
    virtual void Register(const std::string& name, AnalyticsValue value) = 0;
    virtual void Capture(const std::string& event, const AnalyticsProperties& properties) = 0;
    // Returns once every captured event is stored (tests and tools that read the store next).
    virtual void WaitUntilStored() {}
    // Ends delivery at once, sending nothing more and waiting for nothing (analytics switched off; the
    // store is deleted next).
    virtual void StopNow() {}
};

}  // namespace engine
