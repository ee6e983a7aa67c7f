// Settings: the file's nested values by dotted key, environment variables and command-line overrides
// over them, a damaged file or a value of the wrong type answered with the fallback and one clear
// line, and a player's stored choice written into the file.
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/services/ads/LocalAdNetworkSettings.h"
#include "engine/settings/Settings.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Puts a small JSON file in a folder of its own for each test, loads it, and compares the typed
// values Settings answers with, the lines it logs and the bytes left on disk. Settings, the
// environment and the log's stderr switch are shared by the whole process, so the destructor puts
// them back before the next test starts. Write both creates the file and loads it; a test that
// must change the disk behind Settings' back, or put something else in the file's place, works on
// the path itself and calls LoadFile when it wants a reload. Values flow from file through
// environment to command line, the later source winning, and Store adds a choice that holds in
// memory even when the file cannot take it.
class SettingsTest : public ::testing::Test {
protected:
    SettingsTest() { Log::SetStderrEnabled(false); }
    ~SettingsTest() override {
        // Every variable a test sets with setenv must be listed here: a leftover one would win
        // over the file in the next test of the same process.
        for (const char* variable : {"TANDLE_APP_NAME", "TANDLE_ADS_LOCAL_FILL", "TANDLE_ADS_LOCAL_LOAD_DELAY"}) unsetenv(variable);
        Settings::Clear();
        Log::SetStderrEnabled(true);
        // Tests that never write a file have no folder; remove_all then simply removes nothing.
        std::filesystem::remove_all(dir);
    }
    void Write(const std::string& text) {
        std::filesystem::create_directories(dir);
        // The temporary stream closes, and so flushes, at the end of this statement, before
        // LoadFile opens the same path.
        std::ofstream(path) << text;
        Settings::LoadFile(path);
    }
    // Reads the bytes on disk rather than what Settings holds in memory, so a test can tell the
    // two apart.
    std::string FileText() const {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The ASSERT returns from this helper only: after a refused assignment the test is marked
    // failed but runs on.
    void Set(const char* assignment) {
        std::string error;
        ASSERT_TRUE(Settings::Override(assignment, error)) << error;
    }

    // One folder per test: ctest runs the tests of this program side by side.
    std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) /
                                (std::string("tandle-settings-") +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Built from dir, so it has to stay declared after it: members are initialised in declaration
    // order.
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
    // The path walks into fill, which is a boolean and has no members, so the lookup ends in the
    // fallback rather than in an error.
    EXPECT_EQ(Settings::String("ads.local.fill.deeper", "none"), "none") << "a key below a value is missing";

    Set("ads.local.fill=true");
    // Twenty digits are more than a double can hold exactly, so an id that passed through a number
    // on its way would come back changed.
    Set("ads.app_id=12345678901234567890");  // digits stay the text that was typed
    Set("ads.local.load_delay=0");
    EXPECT_TRUE(Settings::Bool("ads.local.fill", false));
    EXPECT_EQ(Settings::String("ads.app_id"), "12345678901234567890");
    // Zero is a value like any other: were it taken for "not set", the answer would be the
    // fallback 0.5 or the file's 1.5.
    EXPECT_EQ(Settings::Number("ads.local.load_delay", 0.5), 0);
    Write(R"({"ads": {"local": {"fill": false}}})");
    EXPECT_TRUE(Settings::Bool("ads.local.fill", false)) << "overrides outlive a reload of the file";
    // Covers every level, so the missing keys read above were answered with their fallbacks in
    // silence.
    EXPECT_TRUE(log.Texts().empty());
}

TEST_F(SettingsTest, ADamagedFileIsReportedWithItsPathAndLeftAlone) {
    // Broken twice: a comma with nothing after it, and two closing braces for three opening ones.
    const std::string damaged = R"({"ads": {"local": {"fill": false,}})";
    Write(damaged);
    // The text does say false before it breaks, so true shows that nothing read ahead of the
    // damage is kept.
    EXPECT_TRUE(Settings::Bool("ads.local.fill", true));
    ASSERT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    EXPECT_NE(log.Texts(LogLevel::Error)[0].find(path), std::string::npos);
    std::ifstream in(path);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), damaged);
    log.Clear();
    Write("[1, 2]");
    EXPECT_TRUE(log.Contains("is not a JSON object"));
    Settings::LoadFile((dir / "absent.json").string());
    // The one error counted is that of the array above, the log having been cleared before it; the
    // absent file added none.
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u) << "a missing file is no error";
}

// What is in the file's place, or too large, deep or far out of range to read, is one error naming the
// file and what is wrong; the defaults hold, the game starts, and nothing is written over it.
TEST_F(SettingsTest, AFileThatCannotBeReadAsSettingsIsOneErrorAndTheDefaults) {
    // The readable fill stands ahead of the nesting, so a reader that kept what it had seen before
    // giving up would answer false below.
    const std::string deep = R"({"ads": {"local": {"fill": false}}, "x": )" + std::string(100000, '[') + std::string(100000, ']') + "}";
    // Two expected numbers follow from the text written. The analytics object is 31 bytes long, so
    // the first NUL is byte 32. The large file is 7 bytes of opening, 2 << 20 = 2097152 letters
    // and 2 bytes of closing, 2097161 together. The FIFO has no writer and a plain blocking open
    // for reading would wait for one forever; /dev/zero never ends.
    const struct {
        const char* what;
        // A std::function and not a plain function pointer, because the deeply nested case
        // captures its text.
        std::function<void(const std::string&)> make;
        std::string expected;
    } cases[] = {
        {"a number past a double", [](const std::string& p) { std::ofstream(p) << R"({"ads": {"local": {"fill": false}}, "x": 1e999})"; },
         "is not valid JSON (a number too large to hold)"},
        {"a negative one", [](const std::string& p) { std::ofstream(p) << R"({"x": -1e400})"; }, "is not valid JSON (a number too large to hold)"},
        {"nested 100,000 deep", [&deep](const std::string& p) { std::ofstream(p) << deep; }, "is nested more than 64 levels deep"},
        {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "is a FIFO (named pipe)"},
        {"a link to /dev/zero", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); }, "is a device"},
        {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }, "is a folder"},
        {"junk after a NUL byte", [](const std::string& p) { std::ofstream(p) << R"({"analytics":{"enabled":false}})" << std::string(3, '\0') << "junk"; },
         "is not valid JSON (byte 32)"},
        {"2 MiB", [](const std::string& p) { std::ofstream(p) << "{\"x\": \"" << std::string(2 << 20, 'a') << "\"}"; },
         "is 2097161 bytes, more than the 1 MiB such a file may have"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Takes away whatever the case before left at the path; a symbolic link is removed itself,
        // not what it leads to.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        c.make(path);
        log.Clear();
        Settings::LoadFile(path);
        EXPECT_TRUE(Settings::Bool("ads.local.fill", true));
        ASSERT_EQ(log.Texts(LogLevel::Error).size(), 1u);
        // Path, one space and reason are searched as one string, so the reason has to follow the
        // file's name directly.
        EXPECT_NE(log.Texts(LogLevel::Error)[0].find(path + " " + c.expected), std::string::npos) << log.Texts(LogLevel::Error)[0];
        std::string error;
        // Store is refused for the same reason LoadFile gave, and hands it back through error.
        EXPECT_FALSE(Settings::Store("analytics.enabled", false, error));
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_FALSE(Settings::Bool("analytics.enabled", true)) << "the choice holds for the run";
    }
}

TEST_F(SettingsTest, AKeyWrittenTwiceIsOneWarningNamingTheKeyButNotItsValues) {
    Write(R"({"ads": {"app_id": "first-secret", "app_id": "second-secret"}, "app": {"name": "x"}})");
    // The later of two equal keys wins, which is also what the warning tells the user.
    EXPECT_EQ(Settings::String("ads.app_id"), "second-secret");
    ASSERT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
    const std::string warning = log.Texts(LogLevel::Warning)[0];
    // Compared whole, so neither of the two values can slip into the log along with the key.
    EXPECT_EQ(warning, "Settings file " + path + " holds the key app_id more than once; the last one is used");
    log.Clear();
    // Repeats are counted within one object: name stands once in a and once in b, and k once in
    // each element of the list.
    Write(R"({"a": {"name": 1}, "b": {"name": 2}, "list": [{"k": 1}, {"k": 2}]})");
    EXPECT_TRUE(log.Texts().empty()) << "the same key in different objects is no repeat";
}

TEST_F(SettingsTest, AValueOfTheWrongTypeAnswersTheFallbackWithOneWarningNamingKeyAndSource) {
    Write(R"({"ads": {"local": {"fill": "no", "load_delay": "soon"}}})");
    EXPECT_TRUE(Settings::Bool("ads.local.fill", true));
    // The second read of the same bad value must not log again, hence the single warning expected
    // next.
    EXPECT_TRUE(Settings::Bool("ads.local.fill", true));
    ASSERT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
    EXPECT_EQ(log.Texts(LogLevel::Warning)[0],
              "Setting ads.local.fill in settings file " + path + " must be true or false; using the default");
    // An override is taken as text and accepted; its type is judged when it is read, and the
    // warning then names the command line as the source.
    Set("ads.local.video_seconds=long");
    EXPECT_EQ(Settings::Number("ads.local.video_seconds", 5), 5);
    EXPECT_TRUE(log.Contains("Setting ads.local.video_seconds in the command line must be a number"));
}

TEST_F(SettingsTest, EnvironmentVariablesNamedAfterKeysWinOverTheFileAndTheCommandLineOverThem) {
    EXPECT_EQ(Settings::EnvironmentVariable("analytics.key"), "TANDLE_ANALYTICS_KEY");
    // A dot turns into an underscore and an underscore stays one, so ads.local.load_delay has
    // three underscores after the prefix.
    EXPECT_EQ(Settings::EnvironmentVariable("ads.local.load_delay"), "TANDLE_ADS_LOCAL_LOAD_DELAY");
    Write(R"({"app": {"name": "from the file"}, "ads": {"local": {"fill": true, "load_delay": 2}}})");
    setenv("TANDLE_APP_NAME", "", 1);  // set but empty: not a value
    EXPECT_EQ(Settings::String("app.name"), "from the file");
    setenv("TANDLE_APP_NAME", "from the environment", 1);
    setenv("TANDLE_ADS_LOCAL_FILL", "false", 1);
    EXPECT_EQ(Settings::String("app.name"), "from the environment");
    EXPECT_FALSE(Settings::Bool("ads.local.fill", true));
    Set("app.name=from the command line");
    EXPECT_EQ(Settings::String("app.name"), "from the command line");

    setenv("TANDLE_ADS_LOCAL_LOAD_DELAY", "soon-ish", 1);
    // The file holds a good 2, yet the answer is the fallback: the winning source alone decides,
    // and a bad value there does not fall through to the next one.
    EXPECT_EQ(Settings::Number("ads.local.load_delay", 0.5), 0.5);
    // The whole list of warnings is compared, so the variable that was set but empty caused none
    // either.
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              std::vector<std::string>{"Setting ads.local.load_delay in environment variable TANDLE_ADS_LOCAL_LOAD_DELAY must be a number; using the default"});
}

TEST_F(SettingsTest, AStoredChoiceHoldsAtOnceAndGoesIntoTheFileBesideWhatItHolds) {
    Write(R"({"analytics": {"key": "phc_secret"}, "ads": {"local": {"fill": false}}})");
    // Changed on disk while the game runs: kept too.
    std::ofstream(path) << R"({"analytics": {"key": "phc_secret", "host": "https://a.example.org"}, "ads": {"local": {"fill": false}}})";
    std::string error;
    // The host was added after loading, so Store has to read the file anew; writing back what was
    // loaded would lose it.
    ASSERT_TRUE(Settings::Store("analytics.enabled", false, error)) << error;
    EXPECT_FALSE(Settings::Bool("analytics.enabled", true));
    // Compared as parsed JSON, so key order and spacing are free to change.
    EXPECT_EQ(nlohmann::json::parse(FileText()),
              nlohmann::json::parse(R"({"analytics": {"key": "phc_secret", "host": "https://a.example.org", "enabled": false},
                                        "ads": {"local": {"fill": false}}})"));
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // 0077 covers every permission bit of group and others: mode 0600 leaves 0, while 0644 leaves
    // 0044 and fails.
    EXPECT_EQ(info.st_mode & 0077, 0u) << "the file may hold the analytics key: its owner's only";

    // Drops the choice from memory, so the false read below can come only from the file.
    Settings::Clear();  // the next start
    Settings::LoadFile(path);
    EXPECT_FALSE(Settings::Bool("analytics.enabled", true));
    // The key now exists in the file, so this stores over a value instead of adding one.
    ASSERT_TRUE(Settings::Store("analytics.enabled", true, error)) << error;
    EXPECT_TRUE(Settings::Bool("analytics.enabled", false));
    EXPECT_TRUE(log.Texts().empty());
}

// A settings file kept elsewhere behind a link (a dotfiles folder) stays one file: the choice goes
// into the link's target and the link stays; a link that leads nowhere is left as it is.
TEST_F(SettingsTest, AStoredChoiceGoesThroughALinkIntoItsTarget) {
    std::filesystem::create_directories(dir / "elsewhere");
    const std::filesystem::path target = dir / "elsewhere" / "settings.json";
    std::ofstream(target) << R"({"app": {"name": "Linked"}})";
    std::filesystem::create_symlink(target, path);
    Settings::LoadFile(path);
    std::string error;
    ASSERT_TRUE(Settings::Store("analytics.enabled", false, error)) << error;
    EXPECT_TRUE(std::filesystem::is_symlink(path));
    std::ifstream in(target);
    // Read through the target's own path, so the new value is known to have arrived there with the
    // old name beside it.
    EXPECT_EQ(nlohmann::json::parse(in), nlohmann::json::parse(R"({"app": {"name": "Linked"}, "analytics": {"enabled": false}})"));

    // Leaves the link in place with nothing behind it.
    std::filesystem::remove(target);
    Settings::Clear();
    Settings::LoadFile(path);
    EXPECT_FALSE(Settings::Store("analytics.enabled", true, error));
    EXPECT_NE(error.find("a symbolic link that leads to no file"), std::string::npos) << error;
    // is_symlink looks at the link itself and so holds for a dangling one; the next check shows
    // that Store did not create the missing target.
    EXPECT_TRUE(std::filesystem::is_symlink(path));
    EXPECT_FALSE(std::filesystem::exists(target));
}

TEST_F(SettingsTest, AChoiceThatCannotBeWrittenHoldsForTheRunAndLeavesTheFileAsItIs) {
    struct Case {
        const char* file;  // nullptr: no settings file in use
        const char* why;
    };
    // In the second case the comma is byte 31 and the brace that may not follow it byte 32. The
    // third file is valid JSON and loads; only the string in the place of the analytics object
    // stops the write.
    const Case cases[] = {
        {nullptr, "no settings file is in use"},
        {R"({"analytics": {"enabled": true,}})", "is not valid JSON (byte 32); it is left as it is"},
        {R"({"analytics": "off"})", "holds a value where analytics.enabled needs an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Forgets the file and the choice of the case before, so the first case has no file in use
        // and each later one proves its choice anew.
        Settings::Clear();
        if (c.file) Write(c.file);
        std::string error;
        EXPECT_FALSE(Settings::Store("analytics.enabled", false, error));
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
        EXPECT_FALSE(Settings::Bool("analytics.enabled", true));
        if (c.file) {
            // Compared byte for byte, since a refused write may not even reformat the file.
            EXPECT_EQ(FileText(), c.file);
        }
    }
}

TEST_F(SettingsTest, AnAssignmentNeedsAKeyAndAnEqualsSign) {
    // One without an equals sign, one without a key, and one with neither.
    for (const char* bad : {"fill", "=true", ""}) {
        std::string error;
        EXPECT_FALSE(Settings::Override(bad, error)) << bad;
        EXPECT_NE(error.find("key=value"), std::string::npos);
    }
    Set("app.name=");
    // Unlike an empty environment variable, which counts as not set, an empty override wins over
    // the fallback.
    EXPECT_EQ(Settings::String("app.name", "x"), "") << "an empty value is a value";
}

TEST_F(SettingsTest, TheHouseAdNetworkReadsItsBehaviourAndRefusesImpossibleDurations) {
    // Nothing is loaded yet, so these are the defaults the later answers are measured against.
    const LocalAdNetworkSettings defaults = LocalAdNetworkSettings::FromSettings();
    EXPECT_EQ(defaults.loadDelaySeconds, 0.5);
    EXPECT_TRUE(defaults.fill);
    EXPECT_FALSE(defaults.failOnLoad || defaults.failOnShow || defaults.closeBeforeReward);

    Write(R"({"ads": {"local": {"load_delay": -1, "fill": false, "fail_load": true, "fail_show": true,
              "close_before_reward": true, "video_seconds": 2}}})");
    const LocalAdNetworkSettings s = LocalAdNetworkSettings::FromSettings();
    // A number out of range is replaced by the default, not moved to the nearest bound, which
    // would be 0 here; the other keys of the same object still apply.
    EXPECT_EQ(s.loadDelaySeconds, 0.5);
    EXPECT_TRUE(log.Contains("Setting ads.local.load_delay must be between 0 and 3600 seconds, not -1; using 0.5"));
    EXPECT_FALSE(s.fill);
    EXPECT_TRUE(s.failOnLoad && s.failOnShow && s.closeBeforeReward);
    EXPECT_EQ(s.videoSeconds, 2);
}

}  // namespace
}  // namespace engine
