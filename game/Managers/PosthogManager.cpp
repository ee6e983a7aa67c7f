/*
 * Gates and forwards play events to an analytics client according to two flags. Before
 * InitializePosthog neither is set and events are dropped with a warning; with started_ they reach
 * client_; with off_ they are ignored silently. InitializePosthog and TurnOff switch between these
 * states, and SetAnalyticsEnabled picks one and stores the choice. Quitting destroys the client,
 * which is its last chance to deliver.
 */
#include "game/Managers/PosthogManager.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/UserDirectories.h"
#include "engine/services/analytics/AnalyticsDelivery.h"
#include "engine/services/analytics/OutboxAnalyticsClient.h"
#include "engine/settings/Settings.h"

namespace game {

namespace {

std::filesystem::path AnalyticsFolder() { return std::filesystem::path(engine::UserDirectories::Data()) / "analytics"; }

}  // namespace

engine::AnalyticsConfig PosthogManager::ConfigFromSettings() {
    engine::AnalyticsConfig config{engine::Settings::String(KeySetting), engine::Settings::String(HostSetting)};
    const std::string endpoint = engine::Settings::String(EndpointSetting, "batch");
    // An unknown name leaves config.endpoint at its default.
    if (const auto kind = engine::AnalyticsEndpoint::KindNamed(endpoint)) config.endpoint = *kind;
    else engine::Log::Warning("[PosthogManager] {0} must be \"batch\" or \"capture\"; the batch endpoint is used", EndpointSetting);
    config.geoip = engine::Settings::Bool(GeoipSetting, false);
    return config;
}

std::filesystem::path PosthogManager::OutboxFile() { return AnalyticsFolder() / engine::OutboxAnalyticsClient::OutboxFileName; }

bool PosthogManager::IsAnalyticsEnabled() { return engine::Settings::Bool(EnabledSetting, true); }

std::string PosthogManager::SetAnalyticsEnabled(bool enabled) {
    // Turning off comes before storing, so a failed write cannot delay it or keep events flowing.
    if (!enabled) TurnOff();
    std::string error;
    try {
        // A successful store clears the text, because a non-empty error means failure to the code
        // below and to the caller.
        if (engine::Settings::Store(EnabledSetting, enabled, error)) error.clear();
    } catch (const std::exception& e) {  // the choice already holds in memory; only the file is not written
        error = e.what();
    }
    if (!error.empty()) engine::Log::Error("[PosthogManager] The analytics switch holds for this run only: {0}", error);
    // Restarts only from the off state. Enabling while already running does not start the client
    // twice, and before the first InitializePosthog it only stores the choice.
    if (enabled && off_) InitializePosthog();
    return error;
}

void PosthogManager::InitializePosthog() {
    if (!IsAnalyticsEnabled()) {
        TurnOff();
        return;
    }
    off_ = false;
    outboxKept_ = false;
    // Keeps a client given through SetClient. TurnOff drops whichever client there was, so
    // switching on again creates the outbox client.
    if (!client_) client_ = std::make_unique<engine::OutboxAnalyticsClient>(AnalyticsFolder());
    client_->Start(ConfigFromSettings());
    client_->Register("app_name", AppName);
    client_->Register("platform", Platform);
    client_->Register("system", engine::Application::Platform());
    client_->Register("version", engine::Application::Version());
    started_ = true;
    engine::Log::Info("[PosthogManager] Posthog initialized");
}

void PosthogManager::TurnOff() {
    // Must precede the reset: destroying a client that was not stopped would still deliver, as on
    // quit.
    if (client_) client_->StopNow();  // not a quit: nothing more is sent, at once
    client_.reset();
    started_ = false;
    off_ = true;
    // Deleted after the client is gone, and also when none was ever made, so an outbox left by an
    // earlier run goes too.
    outboxKept_ = !engine::OutboxAnalyticsClient::DeleteOutbox(AnalyticsFolder());
    engine::Log::Info("[PosthogManager] Analytics is off: nothing is recorded or sent");
}

void PosthogManager::WaitUntilStored() {
    if (client_) client_->WaitUntilStored();
}

void PosthogManager::OnApplicationQuit() {
    PersistentMonoSingleton<PosthogManager>::OnApplicationQuit();
    // The order matters: the client goes first, then the wait. Clearing started_ makes a late
    // Capture log a warning instead of reaching the null client_.
    client_.reset();                                // delivers what it can within its bound; the rest stays in the outbox
    engine::AnalyticsDelivery::WaitForAbandoned();  // a delivery stopped by the off switch ends first
    started_ = false;
}

void PosthogManager::Capture(const std::string& event, const engine::AnalyticsProperties& properties) {
    // Checked before started_, because TurnOff clears that as well and each event would otherwise
    // log a warning.
    if (off_) return;
    if (!started_) {
        engine::Log::Warning("[PosthogManager] {0} dropped: Posthog is not initialized", event);
        return;
    }
    // started_ is set only once client_ exists, and TurnOff and quitting clear both.
    client_->Capture(event, properties);
}

// The capture methods share one pattern: the data is turned into properties first, even when
// Capture then drops the event. The string is the name the service files the event under, so
// changing it splits the event's history.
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
