#pragma once
#include <string>

#include "engine/services/analytics/AnalyticsProperties.h"

namespace game::tracking::data {

// "EventDisconnect": a connection to a room was lost (nothing in the game raises it yet).
struct EventDisconnectData {
    std::string roomId;
    std::string reason;

    engine::AnalyticsProperties ToProperties() const;
};

}  // namespace game::tracking::data
