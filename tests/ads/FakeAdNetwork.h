#pragma once
// A scripted ad network: the test decides when it is ready, answers each load and plays each showing
// by calling the listeners the service handed over. Its record outlives the client the service owns.
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/ads/AdNetworkClient.h"

struct FakeVideo final : engine::RewardVideoAd {
    void SetInteractionListener(std::shared_ptr<engine::RewardVideoInteractionListener> l) override { listener = l; }
    void Show() override { ++shows; }
    void Dispose() override { disposed = true; }

    std::shared_ptr<engine::RewardVideoInteractionListener> listener;  // of the last showing
    int shows = 0;
    bool disposed = false;
};

struct FakeLoad {
    engine::AdSlot slot;
    std::shared_ptr<engine::RewardVideoLoadListener> listener;
    std::thread::id thread;

    std::shared_ptr<FakeVideo> Fill() const {
        auto video = std::make_shared<FakeVideo>();
        listener->OnRewardVideoAdLoad(video);
        listener->OnRewardVideoCached();
        listener->OnRewardVideoCached(video);
        return video;
    }
};

struct FakeAdNetworkRecord {
    bool ready = false;
    bool initialised = false;
    engine::AdNetworkConfig config;
    engine::AdNetworkClient::StartCallback onStarted;
    std::vector<FakeLoad> loads;  // every load asked for, in order
    int polls = 0;
};

class FakeAdNetwork final : public engine::AdNetworkClient {
public:
    explicit FakeAdNetwork(std::shared_ptr<FakeAdNetworkRecord> record) : record_(std::move(record)) {}
    void Init(const engine::AdNetworkConfig& config) override {
        record_->initialised = true;
        record_->config = config;
    }
    void Start(StartCallback onStarted) override { record_->onStarted = std::move(onStarted); }
    bool IsReady() const override { return record_->ready; }
    void LoadRewardVideo(const engine::AdSlot& slot, std::shared_ptr<engine::RewardVideoLoadListener> l) override {
        record_->loads.push_back({slot, std::move(l), std::this_thread::get_id()});
    }
    void Poll() override { ++record_->polls; }

private:
    std::shared_ptr<FakeAdNetworkRecord> record_;
};
