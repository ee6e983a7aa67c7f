// PosthogManager over a recording client: its start-up, the names of the seven events, and what it
// does with events before it was started.
#include <gmock/gmock.h>

#include "game/Managers/PosthogManager.h"
#include "engine/core/Application.h"
#include "support/EngineFixture.h"

namespace game {
namespace {

using ::testing::ElementsAre;

// Drives PosthogManager through its public calls against a client that writes down each call it
// receives as one line of text, so a single ordered list shows what went out and when. The fixture
// hands that client over before the test body runs, and the client appends to the fixture's
// Recorded, which the test then reads. The one test covers both states: an event captured before
// InitializePosthog must leave the list empty and log a drop, and the same call afterwards must go
// out.
struct Recorded {
    std::vector<std::string> calls;  // "start", "register <name>=<text value>", "capture <event>"
};

class RecordingClient final : public engine::AnalyticsClient {
public:
    explicit RecordingClient(Recorded& recorded) : recorded_(recorded) {}
    void Start(const engine::AnalyticsConfig&) override { recorded_.calls.push_back("start"); }
    void Register(const std::string& name, engine::AnalyticsValue value) override {
        // std::get throws when the value holds another type than text, so a start-up property that
        // is not a string fails the test instead of being recorded.
        recorded_.calls.push_back("register " + name + "=" + std::get<std::string>(value));
    }
    void Capture(const std::string& event, const engine::AnalyticsProperties&) override {
        recorded_.calls.push_back("capture " + event);
    }

private:
    // The manager takes ownership of the client, so the record lives outside it, where the test
    // can still read it.
    Recorded& recorded_;
};

class PosthogManagerTest : public EngineFixture {
protected:
    // Members are initialised before this body runs, so posthog is already bound here although it
    // is declared further down.
    PosthogManagerTest() { posthog.SetClient(std::make_unique<RecordingClient>(recorded)); }

    Recorded recorded;
    PosthogManager& posthog = *PosthogManager::Instance();
};

TEST_F(PosthogManagerTest, StartUpRegistersTheFourPropertiesThenEachEventGoesOutUnderItsName) {
    posthog.CaptureEnterLevel({});
    EXPECT_TRUE(recorded.calls.empty());
    EXPECT_TRUE(log.Contains("[PosthogManager] EventEnterLevel dropped: Posthog is not initialized"));

    posthog.InitializePosthog();
    posthog.CaptureEnterLevel({});
    posthog.CaptureCompleteLevel({});
    posthog.CaptureLevelRating({});
    posthog.CaptureDisconnect({});
    posthog.CapturePresentAd({});
    posthog.CaptureStartAd({});
    posthog.CaptureGetAdReward({});
    // ElementsAre matches the whole list in order, so this also shows that the event dropped
    // earlier was not queued and sent after the start.
    EXPECT_THAT(recorded.calls,
                ElementsAre("start", "register app_name=TandleMobile", "register platform=taptap",
                            "register system=" + engine::Application::Platform(),
                            "register version=" + engine::Application::Version(), "capture EventEnterLevel",
                            "capture EventCompleteLevel", "capture EventLevelRating", "capture EventDisconnect",
                            "capture EventPresentAd", "capture EventStartAd", "capture EventGetAdReward"));
    EXPECT_TRUE(log.Contains("[PosthogManager] Posthog initialized"));
}

}  // namespace
}  // namespace game
