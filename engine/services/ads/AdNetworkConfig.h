#pragma once
// AdNetworkConfig: what an ad network client is started with. The identifiers come from settings;
// a client ignores what it has no use for (the built-in network needs none of the privacy items).
#include <map>
#include <string>

namespace engine {

// What the player's device lets the network read. Defaults are the network's own.
struct AdPrivacyConfig {
    bool canReadPhoneState = true;
    bool canUseLocation = true;
    double latitude = 0;
    double longitude = 0;
    bool canUseMessages = true;
    std::map<std::string, std::string> userPrivacy;  // network-specific switches, text to text
    bool mediationProgrammaticRecommend = true;
    bool mediationCanUseAdvertisingId = true;
    bool mediationLimitPersonalAds = false;
};

struct AdNetworkConfig {
    std::string appId;    // assigned by the ad network
    std::string appName;  // the game's display name
    bool useMediation = false;
    bool debug = false;
    AdPrivacyConfig privacy;
    int ageGroup = 0;
    bool paid = false;
    int titleBarTheme = 0;
    std::string keywords;
};

}  // namespace engine
