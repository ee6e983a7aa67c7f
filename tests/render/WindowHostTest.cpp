/*
 * Starts the built app as a child process and judges it by its exit code and the files it leaves,
 * then checks by table how frames are presented, how long each may last and which keys count as
 * presses. The process tests go through RunGallery, which runs the app inside a working directory
 * of the test's choosing; ReadFile then brings a log or frame list back from there. The table
 * tests call the engine's functions directly and need neither a display nor a child process.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "engine/host/SdlHost.h"
#include "engine/host/WindowHost.h"
#include "engine/host/WindowPresentation.h"
#include "support/XvfbLauncher.h"

namespace {

// The shell's own lookup decides and its output is thrown away. Only status 0 counts as found, so
// a shell that cannot be started also reads as a missing program.
bool OnPath(const std::string& program) {
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// A file that cannot be opened gives an empty string, not an error; callers notice it only when
// the text they look for is absent.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The command changes into workDir first, so data, last-frame.png and relative names in extra land
// there. An empty launcher adds --headless, and an empty script leaves --script out. extra goes in
// unquoted so that it can carry several options.
int RunGallery(const std::string& launcher, const std::string& script, const std::string& workDir, const std::string& extra = "") {
    std::filesystem::create_directories(workDir);
    const std::string command = "cd '" + workDir + "' && " + launcher + " '" + TANDLE_BINARY_DIR +
                                "/app/tandle' --scene gallery --asset-dir '" + TANDLE_FIXTURE_DIR +
                                "/ui'" + (script.empty() ? "" : " --script '" + script + "'") + " --data-dir data --screenshot last-frame.png " + extra +
                                (launcher.empty() ? " --headless" : "");
    const int status = std::system(command.c_str());
    // std::system returns a wait status, which has to be unpacked to get the exit code. -1 marks a
    // command that did not exit normally and cannot be confused with a real code, which is 0 to
    // 255.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(WindowHost, OpensUnderXvfbAndPlaysTheGalleryScript) {
    if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (scripts/packages-test.txt has it)";
    const std::string dir = std::string(TANDLE_BINARY_DIR) + "/window-host-test";
    // Pictures left by an earlier run would satisfy the existence checks below even if this run
    // wrote none.
    std::filesystem::remove_all(dir);
    EXPECT_EQ(RunGallery(XvfbLauncher(), std::string(TANDLE_FIXTURE_DIR) + "/ui/gallery.script", dir), 0);
    EXPECT_TRUE(std::filesystem::exists(dir + "/gallery-script.png"));
    EXPECT_TRUE(std::filesystem::exists(dir + "/last-frame.png"));
    // Xvfb has no GPU: the frames go through the plain framebuffer, not software OpenGL.
    EXPECT_NE(ReadFile(dir + "/data/tandle.log").find("Window frames presented through the plain framebuffer"), std::string::npos);
}

TEST(WindowPresentation, TheFramebufferWhereTheOnlyOpenGLIsSoftwareAndTheEnvironmentsChoiceKept) {
    using Way = engine::WindowPresentation::Way;
    // A null environment means the variable is unset, and an empty one must count the same, while
    // "1" wins over the missing GPU. Without a GPU x11 falls back to the framebuffer, but wayland
    // still takes the texture.
    const struct {
        const char* driver;
        bool gpu;
        const char* environment;
        Way way;
    } cases[] = {
        {"x11", false, nullptr, Way::Framebuffer},
        {"x11", true, nullptr, Way::Texture},
        {"x11", false, "", Way::Framebuffer},
        {"x11", false, "1", Way::Environment},
        {"wayland", false, nullptr, Way::Texture},
        {"emscripten", false, nullptr, Way::DriverDefault},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::WindowPresentation::Decide(c.driver, c.gpu, c.environment), c.way) << c.driver << " gpu " << c.gpu;
}

TEST(FrameLog, OneLinePerFrameWithItsNumberAndMilliseconds) {
    const std::string dir = std::string(TANDLE_BINARY_DIR) + "/frame-log-test";
    std::filesystem::remove_all(dir);
    ASSERT_EQ(RunGallery("", "", dir, "--frames 12 --frame-log frames.txt"), 0);
    std::istringstream lines(ReadFile(dir + "/frames.txt"));
    unsigned long long frame = 0, expected = 1;
    double ms = -1;
    // Reading stops at the end or at the first pair that does not parse, so expected finishes one
    // above the lines read: 1 + 12 = 13. A missing or shortened log therefore fails after the
    // loop.
    for (; lines >> frame >> ms; ++expected) {
        EXPECT_EQ(frame, expected);
        EXPECT_GE(ms, 0);
        EXPECT_LT(ms, 60'000);
    }
    EXPECT_EQ(expected, 13u) << "twelve lines";
    EXPECT_NE(RunGallery("", "", dir, "--frames 2 --frame-log no-such-folder/frames.txt"), 0) << "an unwritable log fails the run";
}

TEST(OffscreenHost, AFailingScriptLineMakesTheExitCodeNonZero) {
    const std::string dir = std::string(TANDLE_BINARY_DIR) + "/offscreen-host-test";
    std::filesystem::create_directories(dir);
    const std::string script = dir + "/failing.script";
    std::FILE* f = std::fopen(script.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("wait 2\nexpect-text Canvas/InputField something\n", f);
    std::fclose(f);
    EXPECT_EQ(RunGallery("", script, dir), 1);
    // The subfolder keeps this passing run's output apart from that of the failing run.
    EXPECT_EQ(RunGallery("", std::string(TANDLE_FIXTURE_DIR) + "/ui/gallery.script", dir + "/headless"), 0);
}

TEST(SdlHost, FramesAreCappedByTheTargetRateOrTheVerticalSyncCount) {
    using engine::SdlHost;
    // With a vsync count above 0 the interval is count / refresh rate and the target is ignored: 2
    // at 120 Hz gives 2 / 120 s, about 16.7 ms. With count 0 it is 1 / target.
    EXPECT_DOUBLE_EQ(SdlHost::FrameInterval(60, 0), 1.0 / 60);  // what the game asks: 60 fps, no vsync
    EXPECT_DOUBLE_EQ(SdlHost::FrameInterval(30, 0), 1.0 / 30);
    EXPECT_DOUBLE_EQ(SdlHost::FrameInterval(-1, 0), 0);             // no cap
    EXPECT_DOUBLE_EQ(SdlHost::FrameInterval(30, 1, 60), 1.0 / 60);  // vsync wins over the target rate
    EXPECT_DOUBLE_EQ(SdlHost::FrameInterval(-1, 2, 120), 2.0 / 120);
    EXPECT_DOUBLE_EQ(SdlHost::FrameInterval(-1, 1, 0), 1.0 / 60);  // unknown refresh rate: 60 Hz
}

// A held key's repeats: Enter acts once (its repeat would take the next level over the bar of the
// level it has just won), Backspace goes on deleting; letters and space come as text, not keys.
TEST(WindowHost, AHeldEnterIsOnePressAndAHeldBackspaceRepeats) {
    using engine::Key;
    using engine::WindowHost;
    // SDL's key codes of these keys are their ASCII characters.
    const struct {
        int keycode;
        bool repeat;
        std::optional<Key> key;
    } cases[] = {
        {'\r', false, Key::Enter},
        {'\r', true, std::nullopt},
        {'\b', true, Key::Backspace},
        {'\x1B', false, Key::Escape},
        {'a', false, std::nullopt},
        {' ', false, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(WindowHost::KeyOf(c.keycode, c.repeat), c.key) << c.keycode << " repeat " << c.repeat;
}
