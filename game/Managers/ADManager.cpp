/*
 * Runs rewarded videos from network start-up to the callbacks of the screen that asked. The start
 * report crosses threads through a shared record, and Update() takes it, preloads every kind,
 * polls the client and then expires parked requests. A loaded video goes into rewardAds_, and a
 * request parked for its kind is sent through ShowReward() again. Closing a video disposes of it
 * and loads the next. The maps and sets have no lock, so everything except the start report must
 * happen on one thread.
 */
#include "game/Managers/ADManager.h"

#include <vector>

#include "game/Config/AdConfig.h"
#include "game/Utils/HouseAdCreatives.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/ads/LocalAdNetwork.h"

namespace game {
namespace {

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

float Now() { return static_cast<float>(engine::Time::RealtimeSinceStartup()); }

void Info(const std::string& text) { engine::Log::Info(ADManager::ServiceTag + text); }
void Warning(const std::string& text) { engine::Log::Warning(ADManager::ServiceTag + text); }

}  // namespace

// ---- Start-up ----

void ADManager::Start() {
    PersistentMonoSingleton::Start();
    StartClient();
}

void ADManager::StartClient() {
    // A client handed over through UseClient() before the first frame is kept; the built-in
    // network is made only when there is none.
    if (!client_)
        client_ = std::make_unique<engine::LocalAdNetwork>(engine::LocalAdNetworkSettings::FromSettings(),
                                                           HouseAdCreatives::Next);
    engine::AdNetworkConfig config;
    config.appId = AdConfig::APP_ID();
    config.appName = AdConfig::APP_NAME();
    config.useMediation = true;
    config.debug = false;
    config.privacy = GetPrivacyConfiguration();
    config.ageGroup = 0;
    config.paid = false;
    config.titleBarTheme = 0;
    config.keywords.clear();
    client_->Init(config);
    // The report may come on any thread: it is kept until the next frame takes it on the main thread.
    client_->Start([report = startReport_](bool success, const std::string& message) {
        std::lock_guard lock(report->mutex);
        report->success = success;
        report->message = message;
        report->arrived = true;
    });
}

// Every value here is a constant, so nothing is read from the device or the player's settings.
engine::AdPrivacyConfig ADManager::GetPrivacyConfiguration() {
    engine::AdPrivacyConfig privacy;
    privacy.canReadPhoneState = false;
    privacy.canUseLocation = false;
    privacy.latitude = 39.4;
    privacy.longitude = 115.7;
    privacy.canUseMessages = true;
    privacy.userPrivacy = {{"motion_info", "1"}, {"bum_limit_personal_cpus", "0"}, {"installUninstallListen", "1"}};
    privacy.mediationProgrammaticRecommend = false;
    privacy.mediationCanUseAdvertisingId = false;
    privacy.mediationLimitPersonalAds = false;
    return privacy;
}

void ADManager::TakeStartReport() {
    // exchange(false) consumes the report, so one report is handled once, and a frame without one
    // takes no lock. The flag is set last, inside the lock: a reader that sees it waits for the
    // mutex and then finds both fields written.
    if (!startReport_->arrived.exchange(false)) return;
    bool success = false;
    std::string message;
    {
        std::lock_guard lock(startReport_->mutex);
        success = startReport_->success;
        message = startReport_->message;
    }
    // Called on copies after the lock is released, so that the preloading it starts does not hold
    // up the reporting thread.
    SdkInitCallback(success, message);
}

void ADManager::SdkInitCallback(bool success, const std::string& message) {
    Info(std::string("sdk初始化结束：success: ") + TrueFalse(success) + ", message: " + message);
    Info(std::string("sdk是否初始化成功, IsSdkReady: ") + TrueFalse(IsSdkReady()));
    // Preloading before available_ is set works because LoadReward() asks the client itself
    // through IsSdkReady(), not this flag. After a failed start nothing is preloaded.
    if (success) PreloadAllRewardAds();
    available_ = success;
}

void ADManager::PreloadAllRewardAds() {
    for (RewardAdType type : AllRewardAdTypes) LoadReward(type);
}

std::string ADManager::GetRewardCodeId(RewardAdType type) const {
    return type == RewardAdType::Reveal ? AdConfig::REWARD_Reveal_ID() : AdConfig::REWARD_Hint_ID();
}

// ---- Loading ----

void ADManager::LoadReward(RewardAdType type) {
    // A load skipped here is not remembered; someone has to ask again once the client is ready.
    if (!IsSdkReady()) {
        Warning(std::string("SDK未初始化完成，跳过加载: ") + RewardAdTypeName(type));
        return;
    }
    // A kind is in the loading set from request to result and in the map from result to close.
    // Checking both keeps it to one video at a time and makes repeated calls harmless.
    if (rewardAds_.contains(type) || loadingRewardTypes_.contains(type)) return;
    // Marked before the client is called: a listener answering inside LoadRewardVideo() must find
    // the mark to erase it. Marked afterwards, the kind would stay "loading" and never load again.
    loadingRewardTypes_.insert(type);
    const std::string codeId = GetRewardCodeId(type);
    Info(std::string("开始加载激励广告 type:") + RewardAdTypeName(type) + " codeId:" + codeId);
    engine::AdSlot slot;
    slot.codeId = codeId;
    slot.userId = AdConfig::UserId;
    slot.orientation = engine::AdOrientation::Vertical;
    slot.rewardName = AdConfig::RewardName;
    slot.rewardAmount = AdConfig::RewardAmount;
    client_->LoadRewardVideo(slot, std::make_shared<RewardVideoAdListener>(this, type));
}

void ADManager::OnRewardLoaded(RewardAdType type, std::shared_ptr<engine::RewardVideoAd> ad) {
    Info(std::string("OnRewardVideoAdLoad type:") + RewardAdTypeName(type));
    loadingRewardTypes_.erase(type);
    if (auto old = rewardAds_.find(type); old != rewardAds_.end() && old->second) old->second->Dispose();
    // Stored before the parked request is tried, because ShowReward() looks in this map. In the
    // other order it would park the request again and start a second load.
    rewardAds_[type] = std::move(ad);
    TryShowPendingReward(type);
}

// Clearing the mark lets a later LoadReward() try again; there is no automatic retry. A caller
// parked for the kind gets the text with code and message.
void ADManager::OnRewardLoadFailed(RewardAdType type, int code, const std::string& message) {
    loadingRewardTypes_.erase(type);
    const std::string text = std::string("广告加载失败(") + RewardAdTypeName(type) + ") code:" + std::to_string(code) +
                             " msg:" + message;
    Warning(text);
    NotifyPendingShowError(type, text);
}

// ---- Showing ----

void ADManager::ShowReward(RewardAdType type, ShowCallback onShow, CompleteCallback onComplete,
                           ErrorCallback onError) {
    if (!IsSdkReady()) {
        if (onError) onError(NotReadyMessage);
        return;
    }
    if (auto found = rewardAds_.find(type); found != rewardAds_.end()) {
        // The video stays stored until it is closed.
        found->second->SetInteractionListener(std::make_shared<RewardAdInteractionListener>(
            this, type, std::move(onShow), std::move(onComplete), std::move(onError)));
        // The listener is attached first, so that events raised during Show() already reach the
        // caller.
        found->second->Show();
        return;
    }
    // Parked before loading, so that a result arriving inside LoadReward() finds the request. If
    // the kind is already loading, LoadReward() does nothing and the request waits for that load.
    QueuePendingShow(type, std::move(onShow), std::move(onComplete), std::move(onError));
    LoadReward(type);
}

void ADManager::OnRewardClosed(RewardAdType type) {
    if (auto found = rewardAds_.find(type); found != rewardAds_.end()) {
        // The entry leaves the map before the video is disposed of, so the map never offers a
        // disposed video and LoadReward() below does not take the kind for loaded.
        auto ad = std::move(found->second);
        rewardAds_.erase(found);
        if (ad) ad->Dispose();
    }
    LoadReward(type);  // so that the next video is ready
}

// ---- Parked show requests ----

void ADManager::QueuePendingShow(RewardAdType type, ShowCallback onShow, CompleteCallback onComplete,
                                 ErrorCallback onError) {
    // A request already parked for the kind is replaced: its caller hears nothing.
    pendingShowRequests_[type] = {std::move(onShow), std::move(onComplete), std::move(onError),
                                  Now() + PendingShowTimeoutSeconds};
}

// Removes the request while handing it out, so it is shown, failed or timed out once at most. Its
// callbacks can then park a new request for the same kind without touching this one.
std::optional<ADManager::PendingRewardShowRequest> ADManager::TakePendingShow(RewardAdType type) {
    auto found = pendingShowRequests_.find(type);
    if (found == pendingShowRequests_.end()) return std::nullopt;
    PendingRewardShowRequest request = std::move(found->second);
    pendingShowRequests_.erase(found);
    return request;
}

void ADManager::TryShowPendingReward(RewardAdType type) {
    auto request = TakePendingShow(type);
    if (!request) return;
    // A request parked at 10.0 s expires at 12.0 s. If the video comes at 12.5 s it does not pop
    // up over whatever the player is doing by then; it stays stored for the next request.
    if (Now() > request->ExpireAt) {
        Info(std::string("pending展示已超时，取消自动拉起 type:") + RewardAdTypeName(type));
        return;
    }
    ShowReward(type, std::move(request->OnShow), std::move(request->OnComplete), std::move(request->OnError));
}

void ADManager::CheckPendingShowTimeouts() {
    if (pendingShowRequests_.empty()) return;
    const float now = Now();
    // Expired kinds are collected first, because taking a request erases it from the map and an
    // error callback may add one, neither of which the loop over the map could bear.
    std::vector<RewardAdType> expired;
    for (const auto& [type, request] : pendingShowRequests_)
        if (request.ExpireAt < now) expired.push_back(type);
    for (RewardAdType type : expired) {
        auto request = TakePendingShow(type);
        if (!request) continue;
        if (request->OnError) request->OnError(TimeoutMessage);
        Warning(std::string("pending展示超时 type:") + RewardAdTypeName(type));
    }
}

void ADManager::NotifyPendingShowError(RewardAdType type, const std::string& message) {
    // Empty after a failed preload nobody was waiting for; the failure then ends in the log.
    auto request = TakePendingShow(type);
    if (request && request->OnError) request->OnError(message);
}

// ---- Frame and end ----

void ADManager::Update() {
    PersistentMonoSingleton::Update();
    TakeStartReport();
    if (client_) client_->Poll();
    CheckPendingShowTimeouts();
}

// Parked requests are dropped without calling their callbacks. A listener the network still holds
// finds its manager reference empty and leaves this object alone.
void ADManager::OnDestroy() {
    PersistentMonoSingleton::OnDestroy();
    for (auto& [type, ad] : rewardAds_)
        if (ad) ad->Dispose();
    rewardAds_.clear();
    loadingRewardTypes_.clear();
    pendingShowRequests_.clear();
}

// ---- Listeners ----

void ADManager::RewardVideoAdListener::OnError(int code, const std::string& message) {
    if (ADManager* m = manager.Get()) m->OnRewardLoadFailed(type, code, message);
}

void ADManager::RewardVideoAdListener::OnRewardVideoAdLoad(std::shared_ptr<engine::RewardVideoAd> ad) {
    if (ADManager* m = manager.Get()) m->OnRewardLoaded(type, std::move(ad));
    else if (ad) ad->Dispose();  // nobody is left to show it
}

// Only logged, like the overload below: the video is taken over in OnRewardVideoAdLoad().
void ADManager::RewardVideoAdListener::OnRewardVideoCached() {
    Info(std::string("OnRewardVideoCached type:") + RewardAdTypeName(type));
}

void ADManager::RewardVideoAdListener::OnRewardVideoCached(std::shared_ptr<engine::RewardVideoAd>) {
    Info(std::string("OnRewardVideoCached(RewardVideoAd) type:") + RewardAdTypeName(type));
}

void ADManager::RewardAdInteractionListener::OnAdShow() {
    Info("rewardVideoAd show");
    if (onShow) onShow();
}

void ADManager::RewardAdInteractionListener::OnAdVideoBarClick() { Info("rewardVideoAd bar click"); }

void ADManager::RewardAdInteractionListener::OnVideoSkip() { Info("rewardVideoAd skip"); }

void ADManager::RewardAdInteractionListener::OnVideoComplete() { Info("ADManager rewardVideoAd complete"); }

// Only tells the caller; removing the video is left to OnAdClose().
void ADManager::RewardAdInteractionListener::OnVideoError() {
    if (onError) onError(PlaybackErrorMessage);
}

void ADManager::RewardAdInteractionListener::OnRewardArrived(bool isRewardValid, int rewardType,
                                                             const std::string& extraInfo) {
    Info(std::string("OnRewardArrived verify:") + TrueFalse(isRewardValid) + " rewardType:" +
         std::to_string(rewardType) + " extraInfo: " + extraInfo);
    // The one place that grants the reward. An invalid one is just logged, and OnVideoComplete()
    // grants nothing.
    if (isRewardValid && onComplete) onComplete();
}

void ADManager::RewardAdInteractionListener::OnAdClose() {
    Info("rewardVideoAd close");
    if (ADManager* m = manager.Get()) m->OnRewardClosed(type);
}

}  // namespace game
