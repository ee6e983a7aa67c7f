// The settings panel's analytics switch in the real scenes: off stops recording and empties the
// outbox for good (also across a restart), with the choice kept in the settings file; on records
// again.
#include <gmock/gmock.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "game/Managers/PosthogManager.h"
#include "game/UI/Components/AnalyticsSwitch.h"
#include "game/UI/Components/SettingItemBool.h"
#include "engine/core/GameObject.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toast.h"
#include "play/PlayFixture.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const std::string Switch = "Panels/SettingPanel/Card/Analytics";

class AnalyticsSwitchTest : public PlayFixture {
protected:
    AnalyticsSwitchTest() { engine::Settings::LoadFile(SettingsFile().string()); }
    ~AnalyticsSwitchTest() override { engine::Settings::Clear(); }

    std::filesystem::path SettingsFile() const { return data.Path() / engine::Settings::FileName; }
    std::filesystem::path OutboxFile() const { return data.Path() / "analytics" / engine::OutboxAnalyticsClient::OutboxFileName; }

    static void Click(const std::string& path) { engine::GameObject::Find(path)->GetComponent<engine::Button>()->OnClick.Invoke(); }
    void OpenSettings(const std::string& button) {
        Click(button);
        Frames(1);
    }
    static SettingItemBool* AnalyticsToggle() { return engine::GameObject::Find(Switch)->GetComponent<SettingItemBool>(); }
    static bool ShownOn() {
        const SettingItemBool* toggle = AnalyticsToggle();
        return toggle->BoundParts().button->GetComponent<engine::Image>()->Sprite() == toggle->BoundParts().filledSprite;
    }
    void CloseSettings() {
        Click("Panels/SettingPanel/Card/CloseButton");
        Frames(1);
    }
    nlohmann::json StoredSwitch() const {
        std::ifstream in(SettingsFile());
        return nlohmann::json::parse(in, nullptr, false)["analytics"]["enabled"];
    }
};

TEST_F(AnalyticsSwitchTest, OffInTheGameEmptiesTheOutboxAndNothingIsRecordedAfterNorAfterARestart) {
    GamePlayManager& play = Start();
    EXPECT_THAT(EventNames(), ElementsAre("EventEnterLevel"));
    OpenSettings("Canvas/SafeArea/Board/HUD/SettingsButton");
    EXPECT_TRUE(ShownOn());
    Click(Switch + "/Switch");
    EXPECT_FALSE(ShownOn());
    EXPECT_FALSE(std::filesystem::exists(OutboxFile()));
    EXPECT_EQ(StoredSwitch(), false);
    CloseSettings();

    Guess(play, u"好久不见");   // a win: a completion event would follow
    play.ReloadLevel();        // and a new start
    Frames(1);
    EXPECT_THAT(EventNames(), IsEmpty());
    EXPECT_FALSE(std::filesystem::exists(OutboxFile()));

    // The next start reads the switch from the settings file.
    engine::Settings::Clear();
    engine::Settings::LoadFile(SettingsFile().string());
    PosthogManager::Instance()->InitializePosthog();
    play.ReloadLevel();
    Frames(1);
    EXPECT_FALSE(std::filesystem::exists(OutboxFile()));
    OpenSettings("Canvas/SafeArea/Board/HUD/SettingsButton");
    EXPECT_FALSE(ShownOn());
    EXPECT_FALSE(log.Contains("holds for this run only"));   // the switch was stored
}

TEST_F(AnalyticsSwitchTest, OnFromTheMenuRecordsAgainAndOpeningThePanelChangesNothing) {
    Frames(1);   // the menu's buttons are wired on its first frame
    OpenSettings("Canvas/SafeArea/Menu/Buttons/SettingsButton");
    Click(Switch + "/Switch");
    CloseSettings();
    EXPECT_EQ(StoredSwitch(), false);
    const auto stored = std::filesystem::last_write_time(SettingsFile());

    OpenSettings("Canvas/SafeArea/Menu/Buttons/SettingsButton");   // shows the state and stores nothing
    EXPECT_FALSE(ShownOn());
    EXPECT_EQ(std::filesystem::last_write_time(SettingsFile()), stored);
    Click(Switch + "/Switch");
    CloseSettings();
    EXPECT_EQ(StoredSwitch(), true);
    Start();
    EXPECT_THAT(EventNames(), ElementsAre("EventEnterLevel"));
}

// Off takes effect whatever the settings file holds; when the choice cannot be written there, the
// player is told so on the screen, not only in the log.
TEST_F(AnalyticsSwitchTest, OffTakesEffectWhenTheSettingsCannotBeStoredAndAToastSaysSo) {
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"damaged", R"({"analytics": {"enabled": true,})"},
        {"a 100,000-deep list under an unknown key", R"({"x": )" + std::string(100000, '[') + std::string(100000, ']') + "}"},
        {"a number past a double", R"({"x": 1e999})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(SettingsFile()) << c.text;
        engine::Settings::Clear();
        engine::Settings::LoadFile(SettingsFile().string());
        PosthogManager::Instance()->InitializePosthog();
        GamePlayManager& play = Start();
        EXPECT_THAT(EventNames(), ElementsAre("EventEnterLevel"));
        OpenSettings("Canvas/SafeArea/Board/HUD/SettingsButton");
        Click(Switch + "/Switch");
        EXPECT_FALSE(ShownOn());
        EXPECT_FALSE(std::filesystem::exists(OutboxFile()));
        ASSERT_NE(engine::Toast::Current(), nullptr);
        EXPECT_TRUE(engine::Toast::Current()->IsShowing());
        EXPECT_EQ(engine::Toast::Current()->Message(), AnalyticsSwitch::NotStoredOff);
        CloseSettings();
        Guess(play, u"好久不见");
        play.ReloadLevel();
        Frames(1);
        EXPECT_THAT(EventNames(), IsEmpty());
        std::ifstream in(SettingsFile());
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.text) << "the damaged file is left as it was";
        PosthogManager::Instance()->SetAnalyticsEnabled(true);
    }
}

// Off that cannot delete what was recorded (something undeletable in the outbox's place) still stops
// recording, and the player is told that the recorded data is still there.
TEST_F(AnalyticsSwitchTest, OffThatCannotDeleteTheOutboxSaysSo) {
    GamePlayManager& play = Start();
    std::filesystem::remove(OutboxFile());
    std::filesystem::create_directories(OutboxFile() / "kept");
    OpenSettings("Canvas/SafeArea/Board/HUD/SettingsButton");
    Click(Switch + "/Switch");
    EXPECT_FALSE(ShownOn());
    ASSERT_NE(engine::Toast::Current(), nullptr);
    EXPECT_TRUE(engine::Toast::Current()->IsShowing());
    EXPECT_EQ(engine::Toast::Current()->Message(), AnalyticsSwitch::OutboxNotDeleted);
    EXPECT_TRUE(log.Contains("cannot be deleted"));
    CloseSettings();
    Guess(play, u"好久不见");
    EXPECT_TRUE(std::filesystem::exists(OutboxFile() / "kept")) << "nothing was written in its place";
    EXPECT_FALSE(std::filesystem::is_regular_file(OutboxFile()));
}

}  // namespace
}  // namespace game
