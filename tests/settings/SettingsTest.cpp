// Settings: the file's nested values by dotted key, command-line overrides over them, and a damaged
// file or a value of the wrong type answered with the fallback and one clear line.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/services/ads/LocalAdNetworkSettings.h"
#include "engine/settings/Settings.h"

namespace engine {
namespace {

class SettingsTest : public ::testing::Test {
protected:
    SettingsTest() { Log::SetStderrEnabled(false); }
    ~SettingsTest() override {
        Settings::Clear();
        Log::SetStderrEnabled(true);
        std::filesystem::remove_all(dir);
    }
    void Write(const std::string& text) {
        std::filesystem::create_directories(dir);
        std::ofstream(path) << text;
        Settings::LoadFile(path);
    }
    void Set(const char* assignment) {
        std::string error;
        ASSERT_TRUE(Settings::Override(assignment, error)) << error;
    }

    // One folder per test: ctest runs the tests of this program side by side.
    std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) /
                                (std::string("tandle-settings-") +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::string path = (dir / "settings.json").string();
    LogCapture log;
};

TEST_F(SettingsTest, NestedFileValuesAreReadByDottedKeysAndOverridesWin) {
    Write(R"({"ads": {"app_id": "5001", "local": {"fill": false, "load_delay": 1.5}}, "app": {"name": "谐音"}})");
    EXPECT_EQ(Settings::String("ads.app_id"), "5001");
    EXPECT_EQ(Settings::String("app.name"), "谐音");
    EXPECT_FALSE(Settings::Bool("ads.local.fill", true));
    EXPECT_EQ(Settings::Number("ads.local.load_delay", 0.5), 1.5);
    EXPECT_EQ(Settings::Number("ads.local.missing", 0.5), 0.5);
    EXPECT_EQ(Settings::String("ads.local.fill.deeper", "none"), "none") << "a key below a value is missing";

    Set("ads.local.fill=true");
    Set("ads.app_id=12345678901234567890");   // digits stay the text that was typed
    Set("ads.local.load_delay=0");
    EXPECT_TRUE(Settings::Bool("ads.local.fill", false));
    EXPECT_EQ(Settings::String("ads.app_id"), "12345678901234567890");
    EXPECT_EQ(Settings::Number("ads.local.load_delay", 0.5), 0);
    Write(R"({"ads": {"local": {"fill": false}}})");
    EXPECT_TRUE(Settings::Bool("ads.local.fill", false)) << "overrides outlive a reload of the file";
    EXPECT_TRUE(log.Texts().empty());
}

TEST_F(SettingsTest, ADamagedFileIsReportedWithItsPathAndLeftAlone) {
    const std::string damaged = R"({"ads": {"local": {"fill": false,}})";
    Write(damaged);
    EXPECT_TRUE(Settings::Bool("ads.local.fill", true));
    ASSERT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    EXPECT_NE(log.Texts(LogLevel::Error)[0].find(path), std::string::npos);
    std::ifstream in(path);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), damaged);
    log.Clear();
    Write("[1, 2]");
    EXPECT_TRUE(log.Contains("is not a JSON object"));
    Settings::LoadFile((dir / "absent.json").string());
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u) << "a missing file is no error";
}

TEST_F(SettingsTest, AValueOfTheWrongTypeAnswersTheFallbackWithOneWarningNamingKeyAndSource) {
    Write(R"({"ads": {"local": {"fill": "no", "load_delay": "soon"}}})");
    EXPECT_TRUE(Settings::Bool("ads.local.fill", true));
    EXPECT_TRUE(Settings::Bool("ads.local.fill", true));
    ASSERT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
    EXPECT_EQ(log.Texts(LogLevel::Warning)[0],
              "Setting ads.local.fill in settings file " + path + " must be true or false; using the default");
    Set("ads.local.video_seconds=long");
    EXPECT_EQ(Settings::Number("ads.local.video_seconds", 5), 5);
    EXPECT_TRUE(log.Contains("Setting ads.local.video_seconds in the command line must be a number"));
}

TEST_F(SettingsTest, AnAssignmentNeedsAKeyAndAnEqualsSign) {
    for (const char* bad : {"fill", "=true", ""}) {
        std::string error;
        EXPECT_FALSE(Settings::Override(bad, error)) << bad;
        EXPECT_NE(error.find("key=value"), std::string::npos);
    }
    Set("app.name=");
    EXPECT_EQ(Settings::String("app.name", "x"), "") << "an empty value is a value";
}

TEST_F(SettingsTest, TheHouseAdNetworkReadsItsBehaviourAndRefusesImpossibleDurations) {
    const LocalAdNetworkSettings defaults = LocalAdNetworkSettings::FromSettings();
    EXPECT_EQ(defaults.loadDelaySeconds, 0.5);
    EXPECT_TRUE(defaults.fill);
    EXPECT_FALSE(defaults.failOnLoad || defaults.failOnShow || defaults.closeBeforeReward);

    Write(R"({"ads": {"local": {"load_delay": -1, "fill": false, "fail_load": true, "fail_show": true,
              "close_before_reward": true, "video_seconds": 2}}})");
    const LocalAdNetworkSettings s = LocalAdNetworkSettings::FromSettings();
    EXPECT_EQ(s.loadDelaySeconds, 0.5);
    EXPECT_TRUE(log.Contains("Setting ads.local.load_delay must be between 0 and 3600 seconds, not -1; using 0.5"));
    EXPECT_FALSE(s.fill);
    EXPECT_TRUE(s.failOnLoad && s.failOnShow && s.closeBeforeReward);
    EXPECT_EQ(s.videoSeconds, 2);
}

}  // namespace
}  // namespace engine
