// The game as a player starts it, on the cooked content and a fresh save: the automation scripts of
// tests/fixtures/screens play through the menu, a won level, a failed and revealed one, the daily test
// the settings (whose switches must survive a restart) and the colour-blind palette with the verdict marks, offscreen at two sizes and in a window
// under Xvfb. Each script checks texts, visibility, colours and drawn pixels as it goes.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/PictureDecoder.h"

namespace {

struct Run {
    std::string name;
    std::vector<std::string> scripts;   // played in turn on the same save, each with its own options after a space
    std::vector<std::string> shots;     // files the scripts write
    std::string environment = "";       // set for the scripts, as "NAME=value ..."
};

const std::vector<Run>& Runs() {
    static const std::vector<Run> runs{
        {"main-game", {"main-game"}, {"main-typed.png", "main-wrong.png", "main-win.png", "main-rated.png"}},
        {"reveal", {"reveal"}, {"reveal-keyboard.png", "reveal-failed.png", "reveal-revealed.png"}},
        {"daily", {"daily"}, {"daily.png", "daily-settings.png"}},
        {"settings", {"settings-off", "settings-on"}, {"settings-off.png"}},
        {"colorblind", {"colorblind"}, {"colorblind-history.png", "standard-history.png"}},
        {"statistics", {"statistics-day1 --date 2026-12-24", "statistics-day2 --date 2026-12-25"}, {"statistics.png"}},
        {"share", {"share"}, {"share.png"}, "XDG_PICTURES_DIR=\"$PWD/pictures\""},
    };
    return runs;
}

// Plays the run's scripts in a fresh work folder; the exit code of the first that fails, else 0.
int Play(const Run& run, const std::string& workDir, const std::string& launcher, const std::string& hostOptions) {
    std::filesystem::remove_all(workDir);
    std::filesystem::create_directories(workDir);
    for (const std::string& entry : run.scripts) {
        const std::size_t space = entry.find(' ');
        const std::string script = entry.substr(0, space);
        const std::string options = space == std::string::npos ? "" : entry.substr(space);
        const std::string command = "cd '" + workDir + "' && " + (run.environment.empty() ? "" : "export " + run.environment + " && ") + launcher + " '" + TANDLE_BINARY_DIR + "/app/tandle' " + hostOptions +
                                    options + " --script '" + TANDLE_FIXTURE_DIR + "/screens/" + script + ".script' --data-dir data >>run.log 2>&1";
        const int status = std::system(command.c_str());
        const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (code != 0) return code;
    }
    return 0;
}

// The share script leaves one PNG of the card in the pictures folder: two rows of coloured squares.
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
}

void PlayAll(const std::string& host, const std::string& launcher, const std::string& hostOptions) {
    for (const Run& run : Runs()) {
        const std::string dir = std::string(TANDLE_BINARY_DIR) + "/screen-scripts/" + host + "/" + run.name;
        EXPECT_EQ(Play(run, dir, launcher, hostOptions), 0) << run.name << ": see " << dir << "/run.log";
        for (const std::string& shot : run.shots) EXPECT_TRUE(std::filesystem::exists(dir + "/" + shot)) << run.name << ": " << shot;
    }
    ExpectSharedPicture(std::string(TANDLE_BINARY_DIR) + "/screen-scripts/" + host + "/share/pictures");
}

}  // namespace

TEST(ScreenScripts, PlayOffscreenAtPhoneSize) { PlayAll("offscreen-540x960", "", "--headless --size 540x960"); }

TEST(ScreenScripts, PlayOffscreenInALandscapeWindowShape) { PlayAll("offscreen-1280x720", "", "--headless --size 1280x720"); }

TEST(ScreenScripts, PlayInAWindowUnderXvfb) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed (scripts/packages-test.txt has it)";
    // The software renderer needs no OpenGL: SDL's window surface then comes straight from the X server,
    // and no GL driver is loaded (under the sanitizers Mesa's JIT can deadlock the slow unwinder).
    PlayAll("window", "env -u WAYLAND_DISPLAY SDL_FRAMEBUFFER_ACCELERATION=0 xvfb-run -a -s '-screen 0 1280x1024x24'", "");
}
