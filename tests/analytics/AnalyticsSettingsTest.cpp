// Where the analytics key and address come from and what is refused: service addresses, the masked
// key, the client's one line about its target, PosthogManager reading the environment and the
// settings file, and the off switch.
#include <gmock/gmock.h>

#include <chrono>
#include <cstdlib>
#include <fstream>

#include "analytics/BatchServer.h"
#include "engine/core/UserDirectories.h"
#include "engine/services/analytics/AnalyticsEndpoint.h"
#include "engine/services/analytics/AnalyticsOutbox.h"
#include "engine/services/analytics/OutboxAnalyticsClient.h"
#include "engine/settings/Settings.h"
#include "game/Managers/PosthogManager.h"
#include "save/SaveTestFolder.h"
#include "support/EngineFixture.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

constexpr const char* Key = "phc_0123456789abcdefghijklmnopqrstuvwxyzABCDEFG";

TEST(AnalyticsEndpointTest, OnlySecureAddressesOrThisMachineAreAccepted) {
    const std::pair<const char*, const char*> accepted[] = {
        {"https://analytics.example.org", "https://analytics.example.org/batch/"},
        {"https://analytics.example.org/", "https://analytics.example.org/batch/"},
        {"https://example.org/ingest", "https://example.org/ingest/batch/"},
        {"http://127.0.0.1:8123", "http://127.0.0.1:8123/batch/"},
        {"http://localhost:9", "http://localhost:9/batch/"},
        {"http://[::1]:9", "http://[::1]:9/batch/"},
        {"http://127.255.0.9", "http://127.255.0.9/batch/"},
    };
    for (const auto& [host, url] : accepted) {
        std::string error;
        EXPECT_EQ(engine::AnalyticsEndpoint::BatchUrl(host, error), url) << error;
    }
    for (const char* host : {"http://analytics.example.org", "http://user:secret@example.org",
                             "https://user:secret@example.org", "https://secret@example.org", "ftp://127.0.0.1",
                             "analytics.example.org", "", "https://",
                             // names that only look like this machine: anyone's hosts entry or resolver decides
                             "http://127.evil.example:8080", "http://127.0.0.1.nip.io/", "http://localhost.evil.example",
                             "http://127.0.0.1.", "http://128.0.0.1", "http://[::2]"}) {
        std::string error;
        EXPECT_EQ(engine::AnalyticsEndpoint::BatchUrl(host, error), std::nullopt) << host;
        EXPECT_THAT(error, HasSubstr("analytics address")) << host;
        EXPECT_THAT(error, ::testing::Not(HasSubstr("secret")));
    }
    EXPECT_EQ(engine::AnalyticsEndpoint::MaskedKey(Key), "phc_01…");
    EXPECT_EQ(engine::AnalyticsEndpoint::MaskedKey("abcd"), "ab…");
}

class AnalyticsSettingsTest : public EngineFixture {
protected:
    AnalyticsSettingsTest() {
        engine::UserDirectories::SetOverride(data.Path().string());
        unsetenv("TANDLE_ANALYTICS_KEY");
        unsetenv("TANDLE_ANALYTICS_HOST");
    }
    ~AnalyticsSettingsTest() override {
        unsetenv("TANDLE_ANALYTICS_KEY");
        unsetenv("TANDLE_ANALYTICS_HOST");
        engine::Settings::Clear();
        engine::UserDirectories::SetOverride("");
    }

    void WriteSettings(const std::string& json) {
        const std::string path = (data.Path() / engine::Settings::FileName).string();
        std::ofstream(path) << json;
        engine::Settings::LoadFile(path);
    }
    std::filesystem::path OutboxFile() const { return data.Path() / "analytics" / "outbox.jsonl"; }
    std::vector<engine::OutboxEvent> Outbox() const { return engine::AnalyticsOutbox(OutboxFile()).ReadAll(); }

    // Starts PosthogManager as the game does and sends 20 level starts.
    PosthogManager& StartAndCapture() {
        PosthogManager& posthog = *PosthogManager::Instance();
        posthog.InitializePosthog();
        for (int i = 0; i < 20; ++i) posthog.CaptureEnterLevel({i, 0, "主线", "", 1, 0});
        posthog.WaitUntilStored();
        return posthog;
    }

    SaveTestFolder data;
    BatchServer server;
};

TEST_F(AnalyticsSettingsTest, TheClientNamesItsTargetOnceAndNeverTheKey) {
    struct Case {
        engine::AnalyticsConfig config;
        bool delivers;
        std::string line;
    };
    const Case cases[] = {
        {{"", "https://analytics.example.org"}, false, "no project key is set; events are kept in the outbox only"},
        {{Key, ""}, false, "no service address is set; events are kept in the outbox only"},
        {{Key, "http://analytics.example.org"}, false, "only https:// addresses (or http:// to this machine)"},
        {{Key, "https://analytics.example.org"}, true, "events go to https://analytics.example.org/batch/ with the key phc_01…"},
    };
    for (const Case& c : cases) {
        log.Clear();
        const auto target = engine::OutboxAnalyticsClient::TargetOf(c.config);
        EXPECT_EQ(target.has_value(), c.delivers) << c.line;
        EXPECT_THAT(log.Texts(), ElementsAre(HasSubstr(c.line)));
        EXPECT_FALSE(log.Contains(Key));
    }
}

TEST_F(AnalyticsSettingsTest, TheEnvironmentWinsOverTheSettingsFileAndEventsReachTheService) {
    WriteSettings(R"({"analytics": {"key": "phc_fromthefile", "host": "https://analytics.example.org"}})");
    EXPECT_EQ(PosthogManager::ConfigFromSettings().projectKey, "phc_fromthefile");
    EXPECT_EQ(PosthogManager::ConfigFromSettings().host, "https://analytics.example.org");
    setenv("TANDLE_ANALYTICS_KEY", Key, 1);
    setenv("TANDLE_ANALYTICS_HOST", server.Host().c_str(), 1);

    StartAndCapture();
    const auto requests = server.Requests();
    ASSERT_THAT(requests, SizeIs(1));
    const auto& batch = requests[0].body;
    EXPECT_EQ(batch["api_key"], Key);
    const auto& properties = batch["batch"][19]["properties"];
    EXPECT_EQ(properties["level_id"], 19);
    EXPECT_EQ(properties["app_name"], "TandleMobile");
    EXPECT_EQ(properties["platform"], "taptap");
    EXPECT_TRUE(properties["distinct_id"].is_string());
    EXPECT_EQ(batch["batch"][19]["event"], "EventEnterLevel");
    EXPECT_THAT(Outbox(), IsEmpty());
    EXPECT_TRUE(log.Contains("[PosthogManager] Posthog initialized"));
    EXPECT_FALSE(log.Contains(Key));
}

TEST_F(AnalyticsSettingsTest, TheEndpointAndGeolocationAreSettingsWithSafeDefaults) {
    struct Case {
        const char* json;
        engine::AnalyticsEndpointKind endpoint;
        bool geoip;
        bool warned;
    };
    const Case cases[] = {
        {R"({})", engine::AnalyticsEndpointKind::Batch, false, false},
        {R"({"analytics": {"endpoint": "capture", "geoip": true}})", engine::AnalyticsEndpointKind::Capture, true, false},
        {R"({"analytics": {"endpoint": "batch", "geoip": false}})", engine::AnalyticsEndpointKind::Batch, false, false},
        {R"({"analytics": {"endpoint": "graphql-v9"}})", engine::AnalyticsEndpointKind::Batch, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        log.Clear();
        WriteSettings(c.json);
        const engine::AnalyticsConfig config = PosthogManager::ConfigFromSettings();
        EXPECT_EQ(config.endpoint, c.endpoint);
        EXPECT_EQ(config.geoip, c.geoip);
        EXPECT_EQ(log.Contains("analytics.endpoint must be \"batch\" or \"capture\""), c.warned);
        EXPECT_FALSE(log.Contains("graphql-v9"));  // a setting's value is never logged
    }
}

TEST_F(AnalyticsSettingsTest, WithoutAKeyEventsStayInTheOutbox) {
    StartAndCapture();
    EXPECT_THAT(Outbox(), SizeIs(20));
    EXPECT_THAT(log.Texts(), ::testing::Contains(HasSubstr("no project key is set")).Times(1));
}

TEST_F(AnalyticsSettingsTest, SwitchedOffWhileABatchHangsItStopsAtOnceAndKeepsNothingUntilSwitchedOn) {
    WriteSettings(R"({"analytics": {"key": ")" + std::string(Key) + R"(", "host": ")" + server.Host() + R"("}})");
    server.Script({NoAnswer()});
    PosthogManager& posthog = *PosthogManager::Instance();
    posthog.InitializePosthog();
    for (int i = 0; i < 25; ++i) posthog.CaptureEnterLevel({i, 0, "主线", "", 1, 0});
    ASSERT_TRUE(server.WaitForRequests(1));

    const auto started = std::chrono::steady_clock::now();
    posthog.SetAnalyticsEnabled(false);
    // Well under the 30 s the hanging call would take by itself (a generous ceiling for a loaded machine).
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
    EXPECT_FALSE(std::filesystem::exists(OutboxFile()));
    posthog.CaptureEnterLevel({25, 0, "主线", "", 1, 0});
    posthog.WaitUntilStored();
    EXPECT_FALSE(std::filesystem::exists(OutboxFile()));
    EXPECT_FALSE(PosthogManager::IsAnalyticsEnabled());

    posthog.SetAnalyticsEnabled(true);
    for (int i = 26; i < 46; ++i) posthog.CaptureEnterLevel({i, 0, "主线", "", 1, 0});
    posthog.WaitUntilStored();
    const auto requests = server.Requests();
    ASSERT_THAT(requests, SizeIs(2));
    EXPECT_EQ(requests[1].body["batch"][0]["properties"]["level_id"], 26);
    EXPECT_EQ(requests[1].body["batch"][0]["properties"]["app_name"], "TandleMobile");
    EXPECT_THAT(Outbox(), IsEmpty());
    EXPECT_FALSE(log.Contains(Key));
}

TEST_F(AnalyticsSettingsTest, AnalyticsOffClearsTheOutboxAndRecordsNothing) {
    engine::AnalyticsOutbox(OutboxFile()).Append({"u-1", "EventEnterLevel", {}, "2026-03-07T14:05:09.120Z"});
    WriteSettings(R"({"analytics": {"enabled": false, "key": "phc_fromthefile", "host": ")" + server.Host() + R"("}})");
    StartAndCapture();
    EXPECT_FALSE(std::filesystem::exists(OutboxFile()));
    EXPECT_THAT(server.Requests(), IsEmpty());
    EXPECT_TRUE(log.Contains("[PosthogManager] Analytics is off: nothing is recorded or sent"));
    EXPECT_THAT(log.Texts(engine::LogLevel::Warning), IsEmpty());  // events are ignored without a word
}

}  // namespace
}  // namespace game
