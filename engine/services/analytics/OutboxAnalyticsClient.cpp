#include "engine/services/analytics/OutboxAnalyticsClient.h"

#include <algorithm>
#include <fstream>
#include <random>

#include <fmt/chrono.h>
#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/save/AtomicFile.h"
#include "engine/services/analytics/AnalyticsEndpoint.h"

namespace engine {

namespace {

// A stored id is one token of printable ASCII without spaces; anything else is made anew.
bool IsUsableId(const std::string& id) {
    return !id.empty() && id.size() <= 128 &&
           std::all_of(id.begin(), id.end(), [](char c) { return c > ' ' && c < 127; });
}

}  // namespace

OutboxAnalyticsClient::OutboxAnalyticsClient(std::filesystem::path folder, UtcClock now, const Clock* deliveryClock)
    : folder_(std::move(folder)), now_(std::move(now)), outbox_(folder_ / OutboxFileName),
      deliveryClock_(deliveryClock ? *deliveryClock : systemClock_) {}

void OutboxAnalyticsClient::Start(const AnalyticsConfig& config) {
    distinctId_ = LoadOrMakeDistinctId();
    delivery_.reset();
    delivery_ = std::make_unique<AnalyticsDelivery>(outbox_.File(), TargetOf(config), deliveryClock_);
}

std::optional<DeliveryTarget> OutboxAnalyticsClient::TargetOf(const AnalyticsConfig& config) {
    if (config.projectKey.empty()) {
        Log::Info("Analytics: no project key is set; events are kept in the outbox only");
        return std::nullopt;
    }
    if (config.host.empty()) {
        Log::Warning("Analytics: no service address is set; events are kept in the outbox only");
        return std::nullopt;
    }
    std::string error;
    auto url = AnalyticsEndpoint::BatchUrl(config.host, error);
    if (!url) {
        Log::Error("Analytics: {0}; events are kept in the outbox only", error);
        return std::nullopt;
    }
    Log::Info("Analytics: events go to {0} with the key {1}", *url, AnalyticsEndpoint::MaskedKey(config.projectKey));
    return DeliveryTarget{*url, config.projectKey};
}

void OutboxAnalyticsClient::Register(const std::string& name, AnalyticsValue value) {
    auto same = std::find_if(superProperties_.begin(), superProperties_.end(),
                             [&name](const auto& property) { return property.first == name; });
    if (same != superProperties_.end()) same->second = std::move(value);
    else superProperties_.emplace_back(name, std::move(value));
}

void OutboxAnalyticsClient::Capture(const std::string& event, const AnalyticsProperties& properties) {
    AnalyticsProperties all = properties;
    all.insert(all.end(), superProperties_.begin(), superProperties_.end());
    all.emplace_back("distinct_id", distinctId_);
    OutboxEvent stamped{NewUuid(), event, std::move(all), IsoTimestamp(now_())};
    if (delivery_) delivery_->Enqueue(std::move(stamped));
    else outbox_.Append(stamped);
}

void OutboxAnalyticsClient::DeleteOutbox(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::remove(folder / OutboxFileName, error);
    if (error) Log::Error("Analytics outbox {0} cannot be deleted: {1}", (folder / OutboxFileName).string(), error.message());
}

void OutboxAnalyticsClient::WaitUntilStored() {
    if (delivery_) delivery_->WaitUntilIdle();
}

std::string OutboxAnalyticsClient::LoadOrMakeDistinctId() const {
    const std::filesystem::path file = folder_ / DistinctIdFileName;
    std::string stored;
    if (std::ifstream in(file); in) std::getline(in, stored);
    if (IsUsableId(stored)) return stored;
    if (std::filesystem::exists(file)) Log::Warning("Analytics id {0} is not readable; a new one is made", file.string());
    std::string id = NewUuid();
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (const std::string error = WriteFileAtomically(file, id + "\n", true); !error.empty())
        Log::Error("Analytics id cannot be stored: {0}", error);
    return id;
}

std::string OutboxAnalyticsClient::NewUuid() {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    const std::uint64_t high = (random() & ~0xF000ull) | 0x4000ull;                         // version 4
    const std::uint64_t low = (random() & ~(0xC000ull << 48)) | (0x8000ull << 48);          // variant 10
    return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:012x}", high >> 32, (high >> 16) & 0xFFFF, high & 0xFFFF,
                       low >> 48, low & 0xFFFFFFFFFFFFull);
}

std::string OutboxAnalyticsClient::IsoTimestamp(std::chrono::system_clock::time_point time) {
    const auto millis = std::chrono::time_point_cast<std::chrono::milliseconds>(time);
    const auto seconds = std::chrono::time_point_cast<std::chrono::seconds>(millis);
    return fmt::format("{:%Y-%m-%dT%H:%M:%S}.{:03d}Z", fmt::gmtime(std::chrono::system_clock::to_time_t(seconds)),
                       (millis - seconds).count());
}

}  // namespace engine
