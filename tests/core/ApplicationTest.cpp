/*
 * Checks the engine's application services: opening web addresses and local pages, frame settings,
 * quitting and frame time. The fixture puts a recording function in place of the system's opener,
 * so an address passes through the engine's checks and, if accepted, ends up in a list the tests
 * compare. The settings and the quit request are made through static Application calls and read
 * back from the fixture's runtime, while time moves only as the fake clock is advanced.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "support/EngineFixture.h"

namespace {

class ApplicationTest : public EngineFixture {
protected:
    void SetUp() override {
        engine::Application::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    // The opener captures this fixture and is held statically, so it must be taken out before the
    // fixture is destroyed; a later OpenURL would otherwise write to a dead list.
    void TearDown() override { engine::Application::SetUrlOpener(nullptr); }
    std::vector<std::string> opened;
};

TEST_F(ApplicationTest, OnlyHttpAndHttpsAddressesReachTheOpener) {
    struct Case {
        std::string url;
        bool opens;
    };
    const std::vector<Case> cases = {
        {"https://example.com/form?a=1&b=2", true},
        {"HTTP://example.com", true},
        {"http://example.com/$(reboot)", true},  // handed over as one argument, never to a shell
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"-h", false},
        {"https://", false},
        {"https://example.com/ --new-window", false},
        {"https://example.com/\nx", false},
        {"", false},
    };
    for (const Case& c : cases) {
        opened.clear();
        EXPECT_EQ(engine::Application::OpenURL(c.url), c.opens) << c.url;
        // Checks the list as well as the result: a refused address must not reach the opener at
        // all, and an accepted one arrives once and unchanged, with HTTP left in capitals.
        EXPECT_EQ(opened, c.opens ? std::vector<std::string>{c.url} : std::vector<std::string>{}) << c.url;
    }
    EXPECT_TRUE(log.Contains("Refused to open 'file:///etc/passwd'"));
}

// A shipped page opens as one file:// address of its absolute path, odd bytes encoded; a page that is
// not there opens nothing.
TEST_F(ApplicationTest, ALocalPageOpensAsAFileAddressOnlyWhenItExists) {
    const auto folder = std::filesystem::temp_directory_path() / "tandle pages 页";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "a b.html") << "<p>page</p>";
    // The "." in the path must vanish from the address, as the comparison below shows.
    EXPECT_TRUE(engine::Application::OpenLocalPage(folder / "." / "a b.html"));
    EXPECT_FALSE(engine::Application::OpenLocalPage(folder / "missing.html"));
    // The folder exists, but only a file counts as a page.
    EXPECT_FALSE(engine::Application::OpenLocalPage(folder));
    ASSERT_EQ(opened.size(), 1u);
    // The space becomes %20 and 页 its three UTF-8 bytes, E9 A1 B5. The part before " pages" is
    // copied unencoded, so the temporary folder's own path must need no encoding.
    EXPECT_EQ(opened[0], "file://" + (folder.string().substr(0, folder.string().find(" pages"))) +
                             "%20pages%20%E9%A1%B5/a%20b.html");
    std::filesystem::remove_all(folder);
}

TEST_F(ApplicationTest, FrameRateVSyncAndQuitLiveInTheRun) {
    engine::Application::SetVSyncCount(0);
    engine::Application::SetTargetFrameRate(60);
    EXPECT_EQ(runtime.VSyncCount(), 0);
    EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
    EXPECT_FALSE(runtime.QuitRequested());
    engine::Application::Quit();
    // Quit only leaves a request in the runtime; the call returns and the test goes on.
    EXPECT_TRUE(runtime.QuitRequested());
    EXPECT_EQ(engine::Application::Platform(), "Linux");
    EXPECT_FALSE(engine::Application::Version().empty());
}

TEST_F(ApplicationTest, TimeCountsFramesAndCapsLongDeltas) {
    Frames(3);
    EXPECT_EQ(runtime.FrameCount(), 3u);
    EXPECT_NEAR(runtime.DeltaTime(), 1.0 / 60.0, 1e-12);
    clock.Advance(10.0);  // a long stall: game time moves by at most the cap
    runtime.RunFrame();
    EXPECT_DOUBLE_EQ(runtime.DeltaTime(), runtime.MaximumDeltaTime());
    // Three frames of 1/60 s make 0.05 s, and the stall adds 10.
    EXPECT_NEAR(runtime.RealtimeSinceStartup(), 10.05, 1e-9) << "real time is not capped";
}

}  // namespace
