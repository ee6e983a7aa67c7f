// The built-in house-ad network behind the reward ad service, as a player meets it: the full-screen
// card with its countdown, the close button once the reward is earned, and each test behaviour of
// the settings (no fill, failures, closing early, a slow load).
#include <algorithm>
#include <cmath>
#include <thread>

#include "game/Managers/ADManager.h"
#include "engine/core/GameObject.h"
#include "engine/services/ads/HouseAdVideo.h"
#include "engine/services/ads/LocalAdNetwork.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "support/EngineFixture.h"

namespace game {
namespace {

using engine::GameObject;

struct Heard {
    int shows = 0;
    int completes = 0;
    std::vector<std::string> errors;
    std::vector<std::thread::id> threads;  // of every callback
};

class HouseAdTest : public EngineFixture {
protected:
    // The screen size is fixed because the tests tap and raycast at positions in these units.
    void SetUp() override {
        engine::Settings::Clear();
        engine::UiSystem::Current().SetScreenSize({1080, 1920});
    }
    void TearDown() override { engine::Settings::Clear(); }

    // The service on the built-in network with these settings, started and given its first frames.
    void StartWith(std::initializer_list<const char*> settings) {
        // Settings are applied before the service is created, so it starts with them. No client is
        // handed over here, unlike in the scripted tests: the service uses its built-in network,
        // which must be ready within two frames.
        std::string error;
        for (const char* s : settings) ASSERT_TRUE(engine::Settings::Override(s, error)) << error;
        ads = ADManager::Instance();
        Frames(2);
        ASSERT_TRUE(ads->Available());
    }
    void Show(RewardAdType type = RewardAdType::Hint) {
        ads->ShowReward(
            type,
            [this] {
                ++heard.shows;
                heard.threads.push_back(std::this_thread::get_id());
            },
            [this] {
                ++heard.completes;
                heard.threads.push_back(std::this_thread::get_id());
            },
            [this](const std::string& message) {
                heard.errors.push_back(message);
                heard.threads.push_back(std::this_thread::get_id());
            });
    }
    // Counts 60 frames to the second; adding 0.5 rounds to the nearest frame, so 0.6 s is 36
    // frames even if the product falls just short of 36.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
    static GameObject* Find(const char* path) { return GameObject::Find(path); }
    // False both when no video is open and when its button is still hidden. An open video must
    // have a CloseButton child, as the result of FindChild is used unchecked.
    static bool CloseButtonShown() {
        GameObject* video = Find("HouseAd");
        return video && video->FindChild("CloseButton")->ActiveSelf();
    }
    // A missing object gives a marker text, so a comparison fails with a readable message instead
    // of using a null pointer.
    static std::string TextOf(const char* path) {
        GameObject* go = Find(path);
        return go ? go->GetComponent<engine::Text>()->GetText() : "<missing>";
    }
    // Presses and releases at the object's centre through the UI system, so the tap goes to
    // whatever lies on top there. The path must name an existing object.
    static void Click(const char* path) {
        auto& ui = engine::UiSystem::Current();
        const auto at = engine::RectTransform::Of(Find(path))->WorldRect().Center();
        ui.PointerDown(at);
        ui.PointerUp(at);
    }

    ADManager* ads = nullptr;
    Heard heard;
};

TEST_F(HouseAdTest, TheVideoCountsDownToItsRewardAndOnlyThenOffersTheCloseButton) {
    StartWith({});
    Seconds(0.6);  // the default load takes 0.5 s
    Show();
    Frames(2);
    ASSERT_NE(Find("HouseAd"), nullptr);
    EXPECT_EQ(heard.shows, 1);
    EXPECT_EQ(TextOf("HouseAd/Countdown/Text"), "5 秒后可获得奖励");
    EXPECT_FALSE(CloseButtonShown());
    Seconds(3);
    EXPECT_EQ(TextOf("HouseAd/Countdown/Text"), "2 秒后可获得奖励");
    EXPECT_EQ(heard.completes, 0);
    // With the two frames after Show, this makes 2 + 180 + 120 = 302 frames, about 5.03 s, just
    // past the 5-second video.
    Seconds(2);
    EXPECT_EQ(heard.completes, 1);
    EXPECT_EQ(TextOf("HouseAd/Countdown/Text"), "已获得奖励");
    ASSERT_TRUE(CloseButtonShown());

    // The first load logged the same line at start-up, so it must be cleared for the check below
    // to prove a new load.
    log.Clear();
    Click("HouseAd/CloseButton");
    Frames(1);
    EXPECT_EQ(Find("HouseAd"), nullptr);
    EXPECT_TRUE(log.Contains("rewardVideoAd close"));
    EXPECT_TRUE(log.Contains("开始加载激励广告 type:Hint")) << "the next video loads at once";
    EXPECT_TRUE(heard.errors.empty());
    for (auto id : heard.threads) EXPECT_EQ(id, std::this_thread::get_id());

    Seconds(0.6);
    Show();
    Frames(2);
    EXPECT_NE(Find("HouseAd"), nullptr) << "the second video was ready";
}

// The small line under the card's badge reads at 4.5:1 or more on the band's colour (WCAG contrast).
TEST_F(HouseAdTest, TheTaglineUnderTheBadgeIsReadableOnTheBand) {
    StartWith({});
    Seconds(0.6);
    Show();
    Frames(2);
    // Relative luminance as WCAG defines it: each sRGB channel is made linear, then weighted by
    // how bright the eye finds it.
    const auto luminance = [](engine::Color c) {
        const auto channel = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
        return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
    };
    GameObject* brand = Find("HouseAd/Card/Header/Brand/Text");
    GameObject* header = Find("HouseAd/Card/Header");
    ASSERT_TRUE(brand && header);
    const engine::Color text = brand->GetComponent<engine::Text>()->GetColor(),
                        band = header->GetComponent<engine::Image>()->GetColor();
    // The contrast is worked out from the text's own colour, which is what the player sees only if
    // nothing shows through it.
    EXPECT_EQ(text.a, 1);
    const float a = luminance(text), b = luminance(band);
    // The lighter colour goes on top, so the ratio is at least 1 whichever of the two it is; white
    // on black would give 1.05 / 0.05 = 21.
    EXPECT_GE((std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f), 4.5f);
}

TEST_F(HouseAdTest, TheCardCoversTheScreenTheKeyboardAndTheFieldBeingTyped) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::InputField* field = engine::InputField::Build(canvas, "Field");
    auto& ui = engine::UiSystem::Current();
    // The field is selected before the video opens, so the null selection checked later must come
    // from the opening.
    ui.SetSelected(field);
    StartWith({});
    Seconds(0.6);
    Show();
    Frames(2);
    EXPECT_EQ(ui.Selected(), nullptr) << "typing stops when the video opens";
    // Two points on the middle column, towards either end of the 1920-high screen. A hit inside
    // the card's tree means that the card, and not what lies beneath it, receives the touch.
    for (engine::Vector2 at : {engine::Vector2{540, 1700}, engine::Vector2{540, 200}}) {
        GameObject* hit = ui.Raycast(at);
        ASSERT_NE(hit, nullptr);
        EXPECT_TRUE(hit->IsChildOf(Find("HouseAd"))) << hit->Path();
    }
}

// Each behaviour the settings give the network, played from a tap right after start-up.
TEST_F(HouseAdTest, EachTestBehaviourReachesThePlayerAsTheServicePromises) {
    struct Case {
        const char* setting;
        int shows;
        int completes;
        std::vector<std::string> errors;
    };
    // Except where load_delay says otherwise, the load takes its default 0.5 s, so the request is
    // parked first and answered when the load ends. A delay of 3 s outlasts the 2-second limit,
    // and the video that arrives afterwards must not open, so shows stays 0.
    const Case cases[] = {
        {"ads.local.fill=false", 0, 0, {"广告加载失败(Hint) code:20001 msg:暂无可播放的广告"}},
        {"ads.local.fail_load=true", 0, 0, {"广告加载失败(Hint) code:40000 msg:广告请求失败"}},
        {"ads.local.fail_show=true", 0, 0, {"视频播放错误"}},
        {"ads.local.close_before_reward=true", 1, 0, {}},
        {"ads.local.load_delay=3", 0, 0, {"广告加载超时，请重试"}},
        {"ads.local.video_seconds=1", 1, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        // Removes the previous case's setting, which would otherwise still apply alongside this
        // one.
        engine::Settings::Clear();
        heard = {};
        StartWith({c.setting});
        Show();
        // Long enough for the slowest case to settle: a 0.5 s load and a 5 s video, or a 3 s load
        // that comes too late.
        Seconds(8);
        EXPECT_EQ(heard.shows, c.shows);
        EXPECT_EQ(heard.completes, c.completes);
        EXPECT_EQ(heard.errors, c.errors);
        // A video that reached its reward stays open until it is tapped away.
        if (CloseButtonShown()) Click("HouseAd/CloseButton");
        // The service must go before the next round, so that Instance creates one that starts with
        // the next case's settings.
        engine::Object::Destroy(ads->gameObject());
        Frames(1);
        EXPECT_EQ(Find("HouseAd"), nullptr);
    }
}

}  // namespace
}  // namespace game
