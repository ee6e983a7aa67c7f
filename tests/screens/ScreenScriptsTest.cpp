// The game as a player starts it, on the cooked content: the automation scripts of
// tests/fixtures/screens play through the menu, a level left and found again as it was (also after a
// restart, typed on a desktop keyboard), a won level (typed a syllable and a phrase at a time),
// a phrase typed whole, a failed and revealed one, the daily test, the settings (whose switches must
// survive a restart), a failed level's answer bought with a rewarded video and a level's hints
// unlocked with one (each also refused when the network has none), analytics switched off (and still
// off after a restart, with nothing recorded), the tutorial of a new player (not shown again on the
// next start, its explanations placed again as the screen turns), hints, the level selector and the help panel, a level won on a phone turned sideways
// and back (the typed text, the keyboard and an open panel kept), offscreen at several sizes and in a
// window under Xvfb. Each script checks texts, visibility, colours and drawn pixels as it goes. A run starts
// from a fresh save or from one of tests/fixtures/screens/saves (a player past the tutorial, or one
// who has also played level 0). Beside them: the colour-blind palette with the verdict marks,
// statistics over two fake days, and a shared result whose picture is checked.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/PictureDecoder.h"

namespace {

struct Run {
    std::string name;
    std::vector<std::string> scripts;  // played in turn on the same save, each with its own options after a space
    std::vector<std::string> shots;    // files the scripts write
    std::string save;                  // the save folder of tests/fixtures/screens/saves to start from; empty: a new player
    std::string options = "";          // more command-line options for every script
    std::string adType = "";           // the kind of rewarded video the run offers ("Hint", "Reveal"), if any
    bool adRewarded = false;           // the video was watched to its reward (else it never started)
    std::string environment = "";      // set for the scripts, as "NAME=value ..."
};

const std::vector<Run>& Runs() {
    static const std::vector<Run> runs{
        {"main-game", {"main-game"}, {"main-typed.png", "main-wrong.png", "main-win.png", "main-rated.png"}, "tutorial-done"},
        {"phrase", {"phrase"}, {"phrase-candidates.png", "phrase-initials.png", "phrase-tone.png", "phrase-win.png"}, "tutorial-done"},
        {"reveal", {"reveal"}, {"reveal-keyboard.png", "reveal-failed.png", "reveal-revealed.png"}, "tutorial-done"},
        {"daily", {"daily"}, {"daily.png", "daily-settings.png"}, "tutorial-done"},
        {"settings", {"settings-off", "settings-on"}, {"settings-off.png"}, "tutorial-done"},
        {"tutorial", {"tutorial", "tutorial-again"}, {"guide-1.png", "guide-2.png", "guide-3.png", "guide-6.png", "guide-9.png", "guide-12.png", "guide-done.png", "tutorial-again.png"}, ""},
        {"tutorial-turned", {"tutorial-turned"}, {"turned-sideways.png", "turned-upright.png", "turned-attempts.png"}, ""},
        {"hints", {"hints"}, {"hint-reading.png", "hint-character.png"}, "level-0-played"},
        {"level-kept", {"level-kept", "level-kept-again"}, {"kept-left.png", "kept-back.png", "kept-repeated.png", "kept-won.png"}, "level-0-played"},
        {"hint-long", {"hint-long"}, {"hint-six.png"}, "level-27-next"},
        {"selector", {"selector"}, {"selector-1.png", "selector-2.png", "selector-chosen.png"}, "level-0-played"},
        {"help", {"help"}, {"help.png"}, "tutorial-done"},
        {"keyboard-lift", {"keyboard-lift"}, {"lift-0.png", "lift-1.png", "lift-2.png", "lift-6.png"}, "tutorial-done"},
        {"sizes", {"sizes"}, {}, "tutorial-done"},
        {"landscape", {"landscape"}, {"landscape-keyboard.png", "landscape-upright.png", "landscape-won.png", "landscape-panel.png"}, "tutorial-done"},
        {"reveal-ad", {"reveal-ad"}, {"reveal-ad-offer.png", "reveal-ad-video.png", "reveal-ad-revealed.png"}, "level-20-next", "--set ads.local.video_seconds=2", "Reveal", true},
        {"reveal-ad-no-fill", {"reveal-ad-no-fill"}, {"reveal-ad-no-fill.png"}, "level-20-next", "--set ads.local.fill=false", "Reveal", false},
        {"hint-ad", {"hint-ad", "hint-ad-again"}, {"hint-ad-offer.png", "hint-ad-video.png", "hint-ad-unlocked.png"}, "level-20-next", "--set ads.local.video_seconds=2", "Hint", true},
        {"hint-ad-no-fill", {"hint-ad-no-fill"}, {"hint-ad-no-fill.png"}, "level-20-next", "--set ads.local.fill=false", "Hint", false},
        {"analytics-off", {"analytics-off", "analytics-stays-off"}, {"analytics-off.png", "analytics-menu.png"}, "tutorial-done"},
        {"colorblind", {"colorblind"}, {"colorblind-history.png", "colorblind-hints.png", "standard-history.png"}, "tutorial-done"},
        {"statistics", {"statistics-day1 --date 2026-03-07", "statistics-day2 --date 2026-03-08"}, {"statistics.png"}, "tutorial-done"},
        {"share", {"share"}, {"share.png"}, "tutorial-done", "", "", false, "XDG_PICTURES_DIR=\"$PWD/pictures\""},
    };
    return runs;
}

// Plays the run's scripts in a fresh work folder; the exit code of the first that fails, else 0.
int Play(const Run& run, const std::string& workDir, const std::string& launcher, const std::string& hostOptions) {
    std::filesystem::remove_all(workDir);
    std::filesystem::create_directories(workDir);
    if (!run.save.empty())
        std::filesystem::copy(std::string(TANDLE_FIXTURE_DIR) + "/screens/saves/" + run.save, workDir + "/data",
                              std::filesystem::copy_options::recursive);
    for (const std::string& entry : run.scripts) {
        const std::size_t space = entry.find(' ');
        const std::string script = entry.substr(0, space);
        const std::string scriptOptions = space == std::string::npos ? "" : entry.substr(space);
        const std::string command = "cd '" + workDir + "' && " + (run.environment.empty() ? "" : "export " + run.environment + " && ") +
                                    launcher + " '" + TANDLE_BINARY_DIR + "/app/tandle' " + hostOptions + scriptOptions + " --script '" +
                                    TANDLE_FIXTURE_DIR + "/screens/" + script + ".script' --data-dir data " + run.options + " >>run.log 2>&1";
        const int status = std::system(command.c_str());
        const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (code != 0) return code;
    }
    return 0;
}

// The share script leaves one PNG of the card in the pictures folder: its first line drawn in the
// game's fonts above two rows of coloured squares.
void ExpectSharedPicture(const std::string& folder) {
    std::vector<std::filesystem::path> pictures;
    if (std::filesystem::is_directory(folder))
        for (const auto& entry : std::filesystem::directory_iterator(folder)) pictures.push_back(entry.path());
    ASSERT_EQ(pictures.size(), 1u) << folder;
    std::ifstream in(pictures.front(), std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    std::string error;
    const auto picture = engine::PictureDecoder::Decode(bytes, error);
    ASSERT_TRUE(picture) << error;
    std::set<std::uint32_t> colors;
    for (int i = 0; i < picture->Width() * picture->Height(); ++i) {
        std::uint32_t rgba = 0;
        std::memcpy(&rgba, picture->Pixels() + static_cast<std::size_t>(i) * 4, 4);
        colors.insert(rgba);
    }
    EXPECT_GE(colors.size(), 4u) << "background, grey, orange and green";
    EXPECT_GT(picture->Height(), 2 * 32 + 2 * 40 + 12) << "the card's first line above the rows";
}

// The analytics events of a work folder's save, as tandle-cli shows them.
nlohmann::json RecordedEvents(const std::string& workDir) {
    const std::string command = "'" + std::string(TANDLE_BINARY_DIR) + "/tools/tandle-cli/tandle-cli' analytics show --json --data-dir '" +
                                workDir + "/data' 2>/dev/null";
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
        pclose(pipe);
    }
    return nlohmann::json::parse(output, nullptr, false);
}

// The run's video is recorded at each step it reached: offered, then started and rewarded, or only
// offered when the network had none.
void ExpectAdEvents(const std::string& workDir, const Run& run) {
    const nlohmann::json events = RecordedEvents(workDir);
    ASSERT_TRUE(events.is_array()) << workDir;
    for (const char* name : {"EventPresentAd", "EventStartAd", "EventGetAdReward"}) {
        const bool expected = run.adRewarded || std::string(name) == "EventPresentAd";
        const auto event = std::find_if(events.begin(), events.end(), [&](const nlohmann::json& e) { return e.value("event", "") == name; });
        ASSERT_EQ(event != events.end(), expected) << name << " in " << workDir;
        if (!expected) continue;
        const nlohmann::json& properties = (*event)["properties"];
        EXPECT_EQ(properties["level_id"], "20") << name;
        EXPECT_EQ(properties["type"], run.adType) << name;
    }
}

// Analytics switched off: the choice is in settings.json and the outbox is gone (nothing recorded).
void ExpectAnalyticsOff(const std::string& workDir) {
    std::ifstream settings(workDir + "/data/settings.json");
    EXPECT_EQ(nlohmann::json::parse(settings, nullptr, false)["analytics"]["enabled"], false) << workDir;
    EXPECT_FALSE(std::filesystem::exists(workDir + "/data/analytics/outbox.jsonl")) << workDir;
    EXPECT_EQ(RecordedEvents(workDir), nlohmann::json::array()) << workDir;
}

// Plays every run, or only those named.
void PlayAll(const std::string& host, const std::string& launcher, const std::string& hostOptions, const std::set<std::string>& only = {}) {
    for (const Run& run : Runs()) {
        if (!only.empty() && !only.contains(run.name)) continue;
        const std::string dir = std::string(TANDLE_BINARY_DIR) + "/screen-scripts/" + host + "/" + run.name;
        EXPECT_EQ(Play(run, dir, launcher, hostOptions), 0) << run.name << ": see " << dir << "/run.log";
        for (const std::string& shot : run.shots) EXPECT_TRUE(std::filesystem::exists(dir + "/" + shot)) << run.name << ": " << shot;
        if (!run.adType.empty()) ExpectAdEvents(dir, run);
        if (run.name == "analytics-off") ExpectAnalyticsOff(dir);
    }
    if (only.empty() || only.contains("share")) ExpectSharedPicture(std::string(TANDLE_BINARY_DIR) + "/screen-scripts/" + host + "/share/pictures");
}

}  // namespace

TEST(ScreenScripts, PlayOffscreenAtPhoneSize) { PlayAll("offscreen-540x960", "", "--headless --size 540x960"); }

// Every script again on a full-size phone: other pixels per canvas unit than the small one.
TEST(ScreenScripts, PlayOffscreenAtFullPhoneSize) { PlayAll("offscreen-1080x1920", "", "--headless --size 1080x1920"); }

// The keyboard's lift and the sizes of what is shown on other screen shapes: a tall 20:9 phone and a
// 4:3 tablet, whose canvases grow to fill them.
TEST(ScreenScripts, TheKeyboardLiftAndSizesOnTallPhoneAndTabletShapes) {
    for (const char* size : {"1080x2400", "1536x2048"})
        PlayAll(std::string("offscreen-") + size, "", std::string("--headless --size ") + size, {"keyboard-lift", "sizes"});
}

TEST(ScreenScripts, PlayOffscreenInALandscapeWindowShape) { PlayAll("offscreen-1280x720", "", "--headless --size 1280x720"); }

// A phone held sideways (844x390 at two and three pixels per point): the board beside the pictures,
// and the tutorial's explanations whole beside them.
TEST(ScreenScripts, TheKeyboardLiftSizesAndLandscapePlayOnSidewaysPhoneShapes) {
    for (const char* size : {"1688x780", "2532x1170"})
        PlayAll(std::string("offscreen-") + size, "", std::string("--headless --size ") + size, {"keyboard-lift", "sizes", "landscape", "tutorial", "tutorial-turned"});
}

TEST(ScreenScripts, PlayInAWindowUnderXvfb) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed (scripts/packages-test.txt has it)";
    // The software renderer needs no OpenGL: SDL's window surface then comes straight from the X server,
    // and no GL driver is loaded (under the sanitizers Mesa's JIT can deadlock the slow unwinder).
    PlayAll("window", "env -u WAYLAND_DISPLAY SDL_FRAMEBUFFER_ACCELERATION=0 xvfb-run -a -s '-screen 0 1280x1024x24'", "");
}
