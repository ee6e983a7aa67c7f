// The reward ad service over a scripted network: start-up, loading, showing, the parked show request
// and its 2-second limit, and every text a caller or the log sees.
#include <algorithm>
#include <thread>

#include "FakeAdNetwork.h"
#include "game/Managers/ADManager.h"
#include "engine/settings/Settings.h"
#include "support/EngineFixture.h"

namespace game {
namespace {

using engine::LogLevel;

constexpr const char* Tag = ADManager::ServiceTag;

// What one caller of ShowReward was told, by callback. The callbacks hold it by reference, so it
// must outlive the request it was passed to.
struct Heard {
    int shows = 0;
    int completes = 0;
    std::vector<std::string> errors;
};

class AdServiceTest : public EngineFixture {
protected:
    // The settings go in before the service is created, and the fake client before the first
    // frame, since that frame starts the network. Each test therefore begins with the network
    // configured and started but its report still outstanding; StartNetwork or the test itself
    // delivers it.
    void SetUp() override {
        engine::Settings::Clear();
        std::string error;
        for (const char* s : {"ads.app_id=app-7", "app.name=Tandle", "ads.reward_hint_id=hint-slot",
                              "ads.reward_reveal_id=reveal-slot"})
            ASSERT_TRUE(engine::Settings::Override(s, error)) << error;
        ads = ADManager::Instance();
        ads->UseClient(std::make_unique<FakeAdNetwork>(net));
        Frames(1);  // the service's first frame starts the network
    }
    // Overrides belong to the process, not to the fixture, so they would otherwise reach the next
    // test.
    void TearDown() override { engine::Settings::Clear(); }

    // Delivers the network's start report. The ready flag is set first because the service also
    // asks IsReady and logs the answer; the frame is needed because the report is only acted on in
    // the frame loop. After a success, loads[0] is the hint's load and loads[1] the reveal's,
    // which the tests below rely on.
    void StartNetwork(bool success = true) {
        net->ready = success;
        net->onStarted(success, success ? "ok" : "bad key");
        Frames(1);
    }
    void Show(RewardAdType type, Heard& into) {
        ads->ShowReward(
            type, [&into] { ++into.shows; }, [&into] { ++into.completes; },
            [&into](const std::string& message) { into.errors.push_back(message); });
    }
    void Show(RewardAdType type = RewardAdType::Hint) { Show(type, heard); }
    // Frames of a quarter second each: exact float sums, so the 2-second limit can be hit exactly.
    void QuarterSecondFrames(int count) {
        clock.SetStep(0.25);
        Frames(count);
    }

    // Shared with the fake client, so the test can still read it and answer loads after the
    // service and its client are destroyed.
    std::shared_ptr<FakeAdNetworkRecord> net = std::make_shared<FakeAdNetworkRecord>();
    ADManager* ads = nullptr;
    Heard heard;
};

TEST_F(AdServiceTest, StartUpConfiguresTheNetworkThenLoadsHintAndRevealFromTheSettings) {
    ASSERT_TRUE(net->initialised);
    ASSERT_TRUE(net->onStarted);
    EXPECT_TRUE(net->loads.empty()) << "nothing loads before the network reports";
    // Only the app id and name come from SetUp's overrides; the values checked below them are what
    // the service sends when nothing else is set.
    const engine::AdNetworkConfig& c = net->config;
    EXPECT_EQ(c.appId, "app-7");
    EXPECT_EQ(c.appName, "Tandle");
    EXPECT_TRUE(c.useMediation);
    EXPECT_FALSE(c.debug);
    EXPECT_FALSE(c.paid);
    EXPECT_EQ(c.ageGroup, 0);
    EXPECT_EQ(c.titleBarTheme, 0);
    EXPECT_EQ(c.keywords, "");
    EXPECT_FALSE(c.privacy.canReadPhoneState);
    EXPECT_FALSE(c.privacy.canUseLocation);
    EXPECT_EQ(c.privacy.latitude, 39.4);
    EXPECT_EQ(c.privacy.longitude, 115.7);
    EXPECT_TRUE(c.privacy.canUseMessages);
    EXPECT_EQ(c.privacy.userPrivacy, (std::map<std::string, std::string>{
                                         {"motion_info", "1"}, {"bum_limit_personal_cpus", "0"}, {"installUninstallListen", "1"}}));
    EXPECT_FALSE(c.privacy.mediationProgrammaticRecommend);
    EXPECT_FALSE(c.privacy.mediationCanUseAdvertisingId);
    EXPECT_FALSE(c.privacy.mediationLimitPersonalAds);
    EXPECT_FALSE(ads->Available());

    StartNetwork();
    EXPECT_TRUE(ads->Available());
    // The whole list is compared, so an extra Info line or a change of order fails: the report,
    // then the ready check, then the hint's load before the reveal's.
    EXPECT_EQ(log.Texts(LogLevel::Info),
              (std::vector<std::string>{std::string(Tag) + "sdk初始化结束：success: True, message: ok",
                                        std::string(Tag) + "sdk是否初始化成功, IsSdkReady: True",
                                        std::string(Tag) + "开始加载激励广告 type:Hint codeId:hint-slot",
                                        std::string(Tag) + "开始加载激励广告 type:Reveal codeId:reveal-slot"}));
    ASSERT_EQ(net->loads.size(), 2u);
    for (const FakeLoad& load : net->loads) {
        EXPECT_EQ(load.slot.userId, "TapUser");
        EXPECT_EQ(load.slot.rewardName, "提示");
        EXPECT_EQ(load.slot.rewardAmount, 1);
        EXPECT_EQ(load.slot.orientation, engine::AdOrientation::Vertical);
    }
}

TEST_F(AdServiceTest, AStartReportFromAnotherThreadIsHandledOnTheMainThread) {
    std::thread reporter([&] {
        net->ready = true;
        net->onStarted(true, "ok");
    });
    // Joining first makes sure the report has been delivered, so the empty list below shows that
    // it was held back and not merely late. It also lets this thread read the record without a
    // race.
    reporter.join();
    EXPECT_TRUE(net->loads.empty()) << "the report waits for the frame loop";
    Frames(1);
    ASSERT_EQ(net->loads.size(), 2u);
    // The fake notes the thread that called LoadRewardVideo, which must be the one running the
    // frames and not the reporter's.
    for (const FakeLoad& load : net->loads) EXPECT_EQ(load.thread, std::this_thread::get_id());
    EXPECT_TRUE(ads->Available());
}

TEST_F(AdServiceTest, AFailedStartLoadsNothingAndEveryShowAnswersStillStarting) {
    StartNetwork(false);
    EXPECT_FALSE(ads->Available());
    EXPECT_TRUE(log.Contains(std::string(Tag) + "sdk初始化结束：success: False, message: bad key"));
    EXPECT_TRUE(log.Contains(std::string(Tag) + "sdk是否初始化成功, IsSdkReady: False"));
    EXPECT_TRUE(net->loads.empty());
    Show();
    EXPECT_EQ(heard.errors, std::vector<std::string>{"广告初始化中，请稍后再试"});
    ads->LoadReward(RewardAdType::Reveal);
    // The exact match also shows that the refused Show above logged no warning; only the skipped
    // load does.
    EXPECT_EQ(log.Texts(LogLevel::Warning), std::vector<std::string>{std::string(Tag) + "SDK未初始化完成，跳过加载: Reveal"});
}

TEST_F(AdServiceTest, AShowBeforeTheNetworkIsReadyFailsAtOnceAndParksNothing) {
    Show();
    EXPECT_EQ(heard.errors, std::vector<std::string>{"广告初始化中，请稍后再试"});
    StartNetwork();
    net->loads[0].Fill();
    // Twelve frames make 3 s, long enough for a parked request to run past the 2-second limit and
    // add a second error.
    QuarterSecondFrames(12);
    EXPECT_EQ(heard.shows, 0);
    EXPECT_EQ(heard.errors.size(), 1u) << "no time-out either: nothing was parked";
}

TEST_F(AdServiceTest, AShowWaitsForAVideoThatLoadsWithinTwoSeconds) {
    StartNetwork();
    Show();
    QuarterSecondFrames(6);  // 1.5 s
    auto video = net->loads[0].Fill();
    ASSERT_EQ(video->shows, 1) << "shown as soon as it loaded";
    // The fake's Show only counts the call. The caller's show callback runs when the network
    // reports the showing through the listener, so the test has to play that part.
    video->listener->OnAdShow();
    EXPECT_EQ(heard.shows, 1);
    // This brings the time since the request to 3.5 s. A request that has been shown is no longer
    // parked, so the limit must not produce an error.
    QuarterSecondFrames(8);
    EXPECT_TRUE(heard.errors.empty());
}

TEST_F(AdServiceTest, AShowWaitsAtMostTwoSecondsThenFailsAndALaterVideoWaitsForTheNextShow) {
    StartNetwork();
    Show();
    QuarterSecondFrames(8);  // exactly 2 s: still waiting
    EXPECT_TRUE(heard.errors.empty());
    // The limit has to be exceeded, not just reached: eight frames give 2.0 s and still wait, the
    // ninth gives 2.25 s and fails.
    QuarterSecondFrames(1);
    EXPECT_EQ(heard.errors, std::vector<std::string>{"广告加载超时，请重试"});
    EXPECT_TRUE(log.Contains(std::string(Tag) + "pending展示超时 type:Hint"));
    QuarterSecondFrames(8);
    EXPECT_EQ(heard.errors.size(), 1u) << "one error, once";

    // The time-out ended the request but not the load, so the start-up load can still be answered
    // and its video stored.
    auto video = net->loads[0].Fill();
    EXPECT_EQ(video->shows, 0) << "kept for the next request";
    Show();
    EXPECT_EQ(video->shows, 1);
    EXPECT_EQ(net->loads.size(), 2u) << "no new load: the stored video was used";
}

TEST_F(AdServiceTest, AVideoLoadedAfterTheLimitButBeforeTheCheckIsNotShownAndNobodyIsCalled) {
    StartNetwork();
    Show();
    QuarterSecondFrames(8);
    // Moves the clock to 2.25 s without running a frame, so the load's result, and not the
    // per-frame check, is the first to find the request expired. That path drops the request
    // without calling the caller.
    clock.Advance(0.25);  // past the limit, before the next frame's check
    auto video = net->loads[0].Fill();
    EXPECT_EQ(video->shows, 0);
    EXPECT_TRUE(log.Contains(std::string(Tag) + "pending展示已超时，取消自动拉起 type:Hint"));
    // Two more seconds of frames show that the dropped request is really gone and does not time
    // out afterwards.
    QuarterSecondFrames(8);
    EXPECT_TRUE(heard.errors.empty());
    EXPECT_EQ(heard.shows, 0);
}

TEST_F(AdServiceTest, ASecondShowWhileLoadingReplacesTheFirstWhoHearsNothing) {
    StartNetwork();
    Heard first;
    // Both requests meet the hint load begun at start-up. There is room for one parked request, so
    // the second takes the place of the first.
    Show(RewardAdType::Hint, first);
    Show(RewardAdType::Hint, heard);
    auto video = net->loads[0].Fill();
    ASSERT_EQ(video->shows, 1);
    video->listener->OnAdShow();
    video->listener->OnRewardArrived(true, 0, "");
    EXPECT_EQ(heard.shows, 1);
    EXPECT_EQ(heard.completes, 1);
    // Runs 3 s past the showing, so a time-out still pending for the replaced caller would be
    // heard.
    QuarterSecondFrames(12);
    EXPECT_EQ(first.shows + first.completes, 0);
    EXPECT_TRUE(first.errors.empty());
}

TEST_F(AdServiceTest, AFailedLoadWithNothingParkedOnlyWarnsAndTheNextShowLoadsAgain) {
    StartNetwork();
    // With nobody waiting, the failure goes to the log as a warning. When a caller is parked, the
    // same text without the tag is that caller's error, as the next test shows.
    net->loads[0].listener->OnError(20001, "no fill");
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              std::vector<std::string>{std::string(Tag) + "广告加载失败(Hint) code:20001 msg:no fill"});
    EXPECT_TRUE(heard.errors.empty());
    Show();
    // Two loads from start-up and one from this Show, so the retry is loads[2].
    ASSERT_EQ(net->loads.size(), 3u) << "the retry starts a new load";
    EXPECT_EQ(net->loads[2].slot.codeId, "hint-slot");
    auto video = net->loads[2].Fill();
    EXPECT_EQ(video->shows, 1);
}

TEST_F(AdServiceTest, AFailedLoadReachesTheParkedCallerWithTheNetworksCodeAndMessage) {
    StartNetwork();
    Show(RewardAdType::Reveal);
    // The reveal's load is the second one started, hence index 1.
    net->loads[1].listener->OnError(40000, "timeout");
    EXPECT_EQ(heard.errors, std::vector<std::string>{"广告加载失败(Reveal) code:40000 msg:timeout"});
    QuarterSecondFrames(12);
    EXPECT_EQ(heard.errors.size(), 1u) << "the request ended with the load error, not also by time-out";
}

TEST_F(AdServiceTest, AValidRewardArrivesBeforeTheCloseAndTheCloseStartsTheNextLoad) {
    StartNetwork();
    auto video = net->loads[0].Fill();
    Show();
    ASSERT_EQ(video->shows, 1);
    // Drops the start-up lines, so the exact list below holds only what this showing logs.
    log.Clear();
    video->listener->OnAdShow();
    video->listener->OnVideoComplete();
    video->listener->OnRewardArrived(true, 0, "reward_name=提示");
    EXPECT_EQ(heard.completes, 1) << "before the video closes";
    EXPECT_FALSE(video->disposed);
    video->listener->OnAdClose();
    // The close gives the video back and then asks for its successor. The reward alone does
    // neither, as the check before the close shows.
    EXPECT_TRUE(video->disposed);
    ASSERT_EQ(net->loads.size(), 3u);
    EXPECT_EQ(net->loads[2].slot.codeId, "hint-slot");
    EXPECT_EQ(log.Texts(LogLevel::Info),
              (std::vector<std::string>{std::string(Tag) + "rewardVideoAd show",
                                        std::string(Tag) + "ADManager rewardVideoAd complete",
                                        std::string(Tag) + "OnRewardArrived verify:True rewardType:0 extraInfo: reward_name=提示",
                                        std::string(Tag) + "rewardVideoAd close",
                                        std::string(Tag) + "开始加载激励广告 type:Hint codeId:hint-slot"}));
    EXPECT_TRUE(heard.errors.empty());
}

// How a showing ends, and what the caller hears of it.
TEST_F(AdServiceTest, EachEndOfAShowingGivesTheCallerItsOwnAnswer) {
    // One way a showing can go: play calls the listener as a network would, completes and errors
    // are all the caller may hear, and logLine must be among the lines logged.
    struct Case {
        const char* name;
        std::function<void(engine::RewardVideoInteractionListener&)> play;
        int completes;
        std::vector<std::string> errors;
        const char* logLine;
    };
    // Only a playback error reaches the caller as an error. Closing early or earning a reward that
    // is not valid calls neither the completion nor the error callback.
    const Case cases[] = {
        {"closed before the reward", [](auto& l) { l.OnAdShow(); l.OnVideoSkip(); l.OnAdClose(); }, 0, {}, "rewardVideoAd skip"},
        {"reward not valid", [](auto& l) { l.OnAdShow(); l.OnRewardArrived(false, 2, "x"); l.OnAdClose(); }, 0, {}, "OnRewardArrived verify:False rewardType:2 extraInfo: x"},
        {"playback error", [](auto& l) { l.OnVideoError(); l.OnAdClose(); }, 0, {"视频播放错误"}, "rewardVideoAd close"},
        {"bar tapped, then rewarded", [](auto& l) { l.OnAdVideoBarClick(); l.OnRewardArrived(true, 0, ""); }, 1, {}, "rewardVideoAd bar click"},
    };
    StartNetwork();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Searches from the newest load backwards for a hint. The first round finds loads[0],
        // passing over the reveal at loads[1]; its close starts loads[2], which the second round
        // finds, and so on.
        auto hintLoad = std::find_if(net->loads.rbegin(), net->loads.rend(),
                                     [](const FakeLoad& l) { return l.slot.codeId == "hint-slot"; });
        auto video = hintLoad->Fill();  // the load started by start-up, then by each close
        Heard caller;
        Show(RewardAdType::Hint, caller);
        ASSERT_EQ(video->shows, 1);
        c.play(*video->listener);
        EXPECT_EQ(caller.completes, c.completes);
        EXPECT_EQ(caller.errors, c.errors);
        EXPECT_TRUE(log.Contains(std::string(Tag) + c.logLine));
        video->listener->OnAdClose();  // a second close is harmless: it only asks for a load under way
        // Several rounds log the same lines, such as the close, so a line left from this round
        // could satisfy the next one's check.
        log.Clear();
    }
}

TEST_F(AdServiceTest, LoadingAKindThatIsLoadingOrReadyDoesNothingAndLogsNothing) {
    StartNetwork();
    log.Clear();
    ads->LoadReward(RewardAdType::Hint);
    EXPECT_EQ(net->loads.size(), 2u);
    net->loads[0].Fill();
    // Clears what was logged so far, so the last check judges only the call made while a video is
    // ready.
    log.Clear();
    ads->LoadReward(RewardAdType::Hint);
    EXPECT_EQ(net->loads.size(), 2u);
    EXPECT_TRUE(log.Texts().empty());
}

TEST_F(AdServiceTest, DestroyingTheServiceDisposesOfItsVideosAndLateResultsFindNobody) {
    StartNetwork();
    auto hint = net->loads[0].Fill();
    // Parks a request on the reveal's load, which is still unanswered when the service is
    // destroyed.
    Show(RewardAdType::Reveal);
    engine::Object::Destroy(ads->gameObject());
    Frames(1);
    EXPECT_TRUE(hint->disposed);
    // The record still holds the load's listener, so a result can arrive after the service has
    // gone. The listener must then dispose of the video itself, as no owner is left to do it.
    auto late = net->loads[1].Fill();
    EXPECT_TRUE(late->disposed) << "a video loaded for a service that is gone is given back";
    EXPECT_EQ(late->shows, 0);
    hint->listener = nullptr;
    // The parked caller is dropped in silence, both when the service is destroyed and when its
    // video arrives late.
    EXPECT_TRUE(heard.errors.empty());
}

}  // namespace
}  // namespace game
