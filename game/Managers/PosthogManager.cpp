#include "game/Managers/PosthogManager.h"

#include <cstdlib>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/UserDirectories.h"
#include "engine/services/analytics/OutboxAnalyticsClient.h"

namespace game {

namespace {

// The project key and the service address are settings of the build's environment, never code.
engine::AnalyticsConfig ConfigFromEnvironment() {
    const char* key = std::getenv("TANDLE_ANALYTICS_KEY");
    const char* host = std::getenv("TANDLE_ANALYTICS_HOST");
    return {key ? key : "", host ? host : ""};
}

}  // namespace

void PosthogManager::InitializePosthog() {
    if (!client_) client_ = std::make_unique<engine::OutboxAnalyticsClient>(engine::UserDirectories::Data() + "/analytics");
    client_->Start(ConfigFromEnvironment());
    client_->Register("app_name", AppName);
    client_->Register("platform", Platform);
    client_->Register("system", engine::Application::Platform());
    client_->Register("version", engine::Application::Version());
    started_ = true;
    engine::Log::Info("[PosthogManager] Posthog initialized");
}

void PosthogManager::Capture(const std::string& event, const engine::AnalyticsProperties& properties) {
    if (!started_) {
        engine::Log::Warning("[PosthogManager] {0} dropped: Posthog is not initialized", event);
        return;
    }
    client_->Capture(event, properties);
}

void PosthogManager::CaptureEnterLevel(const tracking::data::EventEnterLevelData& data) {
    Capture("EventEnterLevel", data.ToProperties());
}

void PosthogManager::CaptureCompleteLevel(const tracking::data::EventCompleteLevelData& data) {
    Capture("EventCompleteLevel", data.ToProperties());
}

void PosthogManager::CaptureLevelRating(const tracking::data::EventLevelRatingData& data) {
    Capture("EventLevelRating", data.ToProperties());
}

void PosthogManager::CaptureDisconnect(const tracking::data::EventDisconnectData& data) {
    Capture("EventDisconnect", data.ToProperties());
}

void PosthogManager::CapturePresentAd(const tracking::data::EventPresentAd& data) {
    Capture("EventPresentAd", data.ToProperties());
}

void PosthogManager::CaptureStartAd(const tracking::data::EventStartAd& data) {
    Capture("EventStartAd", data.ToProperties());
}

void PosthogManager::CaptureGetAdReward(const tracking::data::EventGetAdReward& data) {
    Capture("EventGetAdReward", data.ToProperties());
}

}  // namespace game
