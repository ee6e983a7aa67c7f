/*
 * Checks the static Application calls against a fixture runtime, with URL opening redirected to a
 * recorder. SetUp installs an opener that notes each address and reports success, and the tests
 * compare that record with what the call returned. The timing test drives frames through the
 * fixture's clock and reads the result from the runtime.
 */
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "support/EngineFixture.h"

namespace {

class ApplicationTest : public EngineFixture {
protected:
    void SetUp() override {
        // The lambda captures this, so it must not outlive the fixture; TearDown takes it out
        // again before the fixture is destroyed.
        engine::Application::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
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
        {"http://example.com/$(reboot)", true},   // handed over as one argument, never to a shell
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"-h", false},
        {"https://", false},
        {"https://example.com/ --new-window", false},
        {"https://example.com/\nx", false},
        {"", false},
    };
    for (const Case& c : cases) {
        // Without the clear, an address accepted by an earlier row would still be in the list when
        // a refused row expects it empty.
        opened.clear();
        EXPECT_EQ(engine::Application::OpenURL(c.url), c.opens) << c.url;
        EXPECT_EQ(opened, c.opens ? std::vector<std::string>{c.url} : std::vector<std::string>{}) << c.url;
    }
    EXPECT_TRUE(log.Contains("Refused to open 'file:///etc/passwd'"));
}

TEST_F(ApplicationTest, FrameRateVSyncAndQuitLiveInTheRun) {
    engine::Application::SetVSyncCount(0);
    engine::Application::SetTargetFrameRate(60);
    EXPECT_EQ(runtime.VSyncCount(), 0);
    EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
    EXPECT_FALSE(runtime.QuitRequested());
    engine::Application::Quit();
    EXPECT_TRUE(runtime.QuitRequested());
    EXPECT_EQ(engine::Application::Platform(), "Linux");
    EXPECT_FALSE(engine::Application::Version().empty());
}

TEST_F(ApplicationTest, TimeCountsFramesAndCapsLongDeltas) {
    Frames(3);
    EXPECT_EQ(runtime.FrameCount(), 3u);
    EXPECT_NEAR(runtime.DeltaTime(), 1.0 / 60.0, 1e-12);
    clock.Advance(10.0);   // a long stall: game time moves by at most the cap
    runtime.RunFrame();
    EXPECT_DOUBLE_EQ(runtime.DeltaTime(), runtime.MaximumDeltaTime());
    // Three frames of 1/60 s make 0.05 s and the stall adds 10 s, hence 10.05.
    EXPECT_NEAR(runtime.RealtimeSinceStartup(), 10.05, 1e-9) << "real time is not capped";
}

}  // namespace
