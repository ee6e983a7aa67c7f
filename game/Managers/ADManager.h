#pragma once
// ADManager: the reward ad service. It starts the ad network client on its first frame, keeps at most
// one loaded video per kind (Hint, Reveal) so that one is ready when the player taps, shows a video on
// request, and parks a request for a video still loading for up to 2 seconds, then shows it or fails
// it. It shows nothing itself: callers hear the start, the reward or an error text to show the player.
//
// Calling it: LoadReward(kind) when a screen learns that it will offer an ad (the reveal bar, the hint
// panel), ShowReward(kind, onShow, onComplete, onError) when the player taps. A player who closes the
// video before its reward hears neither onComplete nor onError. The callbacks come later, from the
// frame loop: capture the screen as an engine::ObjectRef, not as a raw pointer. For the reveal bar:
//   ADManager::Instance()->ShowReward(RewardAdType::Reveal,
//       [play = ObjectRef(gamePlay)] { if (play) play->StartRevealAd(); },
//       [play = ObjectRef(gamePlay)] { if (play) play->RevealAnswer(true); },
//       [](const std::string& message) { engine::Toast::Show(message, 2); });
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "game/Base/PersistentMonoSingleton.h"
#include "game/DataTypes/RewardAdType.h"
#include "engine/core/ObjectRef.h"
#include "engine/services/ads/AdNetworkClient.h"

namespace game {

class ADManager : public PersistentMonoSingleton<ADManager> {
public:
    using ShowCallback = std::function<void()>;
    using CompleteCallback = std::function<void()>;
    using ErrorCallback = std::function<void(const std::string& message)>;

    // A show request waiting for its video to load.
    struct PendingRewardShowRequest {
        ShowCallback OnShow;
        CompleteCallback OnComplete;
        ErrorCallback OnError;
        float ExpireAt = 0;  // real seconds since start-up after which the request is void
    };

    // Receives the result of one load.
    class RewardVideoAdListener final : public engine::RewardVideoLoadListener {
    public:
        RewardVideoAdListener(ADManager* owner, RewardAdType kind) : manager(owner), type(kind) {}
        void OnError(int code, const std::string& message) override;
        void OnRewardVideoAdLoad(std::shared_ptr<engine::RewardVideoAd> ad) override;
        void OnRewardVideoCached() override;
        void OnRewardVideoCached(std::shared_ptr<engine::RewardVideoAd> ad) override;

        engine::ObjectRef<ADManager> manager;  // empty once the service is gone
        RewardAdType type;
    };

    // Receives the events of one showing and passes them to the caller.
    class RewardAdInteractionListener final : public engine::RewardVideoInteractionListener {
    public:
        RewardAdInteractionListener(ADManager* owner, RewardAdType kind, ShowCallback show, CompleteCallback complete,
                                    ErrorCallback error)
            : manager(owner), type(kind), onShow(std::move(show)), onComplete(std::move(complete)), onError(std::move(error)) {}
        void OnAdShow() override;
        void OnAdVideoBarClick() override;
        void OnAdClose() override;
        void OnVideoSkip() override;
        void OnVideoComplete() override;
        void OnVideoError() override;
        void OnRewardArrived(bool isRewardValid, int rewardType, const std::string& extraInfo) override;

        engine::ObjectRef<ADManager> manager;
        RewardAdType type;
        ShowCallback onShow;
        CompleteCallback onComplete;
        ErrorCallback onError;
    };

    static constexpr float PendingShowTimeoutSeconds = 2.0f;
    static constexpr const char* ServiceTag = "Ads ADManager ";  // begins every log line of the service
    static constexpr const char* NotReadyMessage = "广告初始化中，请稍后再试";
    static constexpr const char* TimeoutMessage = "广告加载超时，请重试";
    static constexpr const char* PlaybackErrorMessage = "视频播放错误";

    // Starts loading a video of the kind unless one is loaded or loading.
    void LoadReward(RewardAdType type);
    // Shows a video of the kind; any callback may be empty.
    void ShowReward(RewardAdType type, ShowCallback onShow, CompleteCallback onComplete, ErrorCallback onError);
    bool Available() const { return available_; }  // the client started successfully

    // The ad network to talk to, given before the service's first frame (tests, a platform build);
    // without one the service starts the built-in house-ad network with the settings' behaviour.
    void UseClient(std::unique_ptr<engine::AdNetworkClient> client) { client_ = std::move(client); }
    engine::AdNetworkClient* Client() const { return client_.get(); }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The client's start-up report, handed from whatever thread it comes on to the main thread.
    struct StartReport {
        std::mutex mutex;
        std::atomic<bool> arrived = false;
        bool success = false;
        std::string message;
    };

    void StartClient();
    void TakeStartReport();
    void SdkInitCallback(bool success, const std::string& message);
    void PreloadAllRewardAds();
    std::string GetRewardCodeId(RewardAdType type) const;
    static engine::AdPrivacyConfig GetPrivacyConfiguration();
    bool IsSdkReady() const { return client_ && client_->IsReady(); }

    void QueuePendingShow(RewardAdType type, ShowCallback onShow, CompleteCallback onComplete, ErrorCallback onError);
    void TryShowPendingReward(RewardAdType type);
    void CheckPendingShowTimeouts();
    void NotifyPendingShowError(RewardAdType type, const std::string& message);
    std::optional<PendingRewardShowRequest> TakePendingShow(RewardAdType type);

    // Load results and showing events, from the listeners.
    void OnRewardLoaded(RewardAdType type, std::shared_ptr<engine::RewardVideoAd> ad);
    void OnRewardLoadFailed(RewardAdType type, int code, const std::string& message);
    void OnRewardClosed(RewardAdType type);

    std::map<RewardAdType, std::shared_ptr<engine::RewardVideoAd>> rewardAds_;  // at most one per kind
    std::set<RewardAdType> loadingRewardTypes_;
    std::map<RewardAdType, PendingRewardShowRequest> pendingShowRequests_;
    bool available_ = false;
    std::unique_ptr<engine::AdNetworkClient> client_;
    std::shared_ptr<StartReport> startReport_ = std::make_shared<StartReport>();
};

}  // namespace game
