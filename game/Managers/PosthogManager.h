#pragma once
// PosthogManager: starts the analytics client at application start and sends each play event under
// its fixed name. The client (engine::AnalyticsClient) stores and delivers; this class only names the
// events and registers the properties every event carries.
#include <filesystem>
#include <memory>
#include <string>

#include "game/Base/PersistentMonoSingleton.h"
#include "game/DataTypes/TrackingData/AdEventData.h"
#include "game/DataTypes/TrackingData/EventCompleteLevelData.h"
#include "game/DataTypes/TrackingData/EventDisconnectData.h"
#include "game/DataTypes/TrackingData/EventEnterLevelData.h"
#include "game/DataTypes/TrackingData/EventLevelRatingData.h"
#include "engine/services/analytics/AnalyticsClient.h"

namespace game {

class PosthogManager : public PersistentMonoSingleton<PosthogManager> {
public:
    static constexpr const char* Platform = "taptap";   // the store channel the build is for
    static constexpr const char* AppName = "TandleMobile";
    // The project key, the service address and the off switch (on unless set to false), from the
    // settings (engine::Settings: the command line, then the environment, TANDLE_ANALYTICS_KEY and
    // TANDLE_ANALYTICS_HOST, then the settings file).
    static constexpr const char* KeySetting = "analytics.key";
    static constexpr const char* HostSetting = "analytics.host";
    static constexpr const char* EnabledSetting = "analytics.enabled";
    // "batch" (the default) or "capture": which of the service's endpoints events go to.
    static constexpr const char* EndpointSetting = "analytics.endpoint";
    // true lets the service locate events by the sender's address (off unless set).
    static constexpr const char* GeoipSetting = "analytics.geoip";

    static engine::AnalyticsConfig ConfigFromSettings();
    static std::filesystem::path OutboxFile();   // the outbox of the data folder
    static bool IsAnalyticsEnabled();
    // The player's off switch: stored in the settings at once. Off stops the client without sending,
    // deletes the outbox and ignores every later event, before anything else and whatever the
    // settings file holds; on starts the client again. Empty, or why the choice could not be stored
    // (it then holds for this run only, and the caller tells the player).
    std::string SetAnalyticsEnabled(bool enabled);
    // True while analytics is off but its outbox could not be deleted (the caller tells the player).
    bool OutboxKept() const { return outboxKept_; }

    // Starts the client (the outbox in the data folder, delivering to the service when a key and an
    // address are set, unless another client was given) and registers app_name, platform, system and
    // version on it. With analytics off, nothing is started, the outbox is deleted and every later
    // event is ignored.
    void InitializePosthog();
    // Blocks until every event handed over is in the outbox (tests, tools).
    void WaitUntilStored();
    // Uses this client instead of the outbox (tests, tools); InitializePosthog starts it.
    void SetClient(std::unique_ptr<engine::AnalyticsClient> client) { client_ = std::move(client); }

    void CaptureEnterLevel(const tracking::data::EventEnterLevelData& data);
    void CaptureCompleteLevel(const tracking::data::EventCompleteLevelData& data);
    void CaptureLevelRating(const tracking::data::EventLevelRatingData& data);
    void CaptureDisconnect(const tracking::data::EventDisconnectData& data);
    void CapturePresentAd(const tracking::data::EventPresentAd& data);
    void CaptureStartAd(const tracking::data::EventStartAd& data);
    void CaptureGetAdReward(const tracking::data::EventGetAdReward& data);

protected:
    void OnApplicationQuit() override;

private:
    void TurnOff();
    void Capture(const std::string& event, const engine::AnalyticsProperties& properties);

    std::unique_ptr<engine::AnalyticsClient> client_;
    bool started_ = false;
    bool off_ = false;
    bool outboxKept_ = false;
};

}  // namespace game
