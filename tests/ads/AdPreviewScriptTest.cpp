// The tandle executable on the ad preview scene, offscreen: a rewarded video played to its reward,
// and a network that does not fill, each from a fresh work folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Runs the game on the scene with the script and settings in a fresh folder; its exit code.
int Play(const std::string& name, const std::string& settings) {
    const std::string dir = std::string(TANDLE_BINARY_DIR) + "/ads-script/" + name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string command = "cd '" + dir + "' && '" + TANDLE_BINARY_DIR + "/app/tandle' --headless --scene ads " +
                                settings + " --script '" + TANDLE_FIXTURE_DIR + "/ads/" + name +
                                ".script' --data-dir data >run.log 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(AdPreviewScript, AVideoPlayedToItsEndEarnsTheReward) {
    EXPECT_EQ(Play("reward", "--set ads.local.video_seconds=2 --set ads.local.load_delay=0"), 0)
        << "see build/ads-script/reward/run.log";
}

TEST(AdPreviewScript, ANetworkWithoutFillTellsThePlayerWhy) {
    EXPECT_EQ(Play("no-fill", "--set ads.local.fill=false"), 0) << "see build/ads-script/no-fill/run.log";
}
