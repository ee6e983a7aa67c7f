/*
 * Turns each captured event into a stamped outbox entry and hands it to the running delivery, or
 * appends it to the outbox file itself while there is none. Start loads the installation's id and
 * creates the delivery, so events captured before it carry an empty id. StopNow gives the delivery
 * away and makes Capture drop events until the next Start. The uuid and timestamp helpers hold no
 * shared state that would need a lock.
 */
#include "engine/services/analytics/OutboxAnalyticsClient.h"

#include <algorithm>
#include <random>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"
#include "engine/core/SystemClock.h"
#include "engine/save/AtomicFile.h"
#include "engine/services/analytics/AnalyticsEndpoint.h"
#include "engine/services/analytics/SideOutboxes.h"

namespace engine {

namespace {

// A usable id is at most 128 characters and a line break, so this bounds what is read from a file
// that holds something else.
constexpr std::uintmax_t MaxIdFileBytes = 4096;

// The default delivery clock: static, as an abandoned delivery's thread may outlive the client.
const Clock& SteadyClock() {
    static const SystemClock clock;
    return clock;
}

// A stored id is one token of printable ASCII without spaces; anything else is made anew.
bool IsUsableId(const std::string& id) {
    // Bytes above 126 fail whether char is signed (they are negative, so below the space) or
    // unsigned (they are not below 127).
    return !id.empty() && id.size() <= 128 &&
           std::all_of(id.begin(), id.end(), [](char c) { return c > ' ' && c < 127; });
}

}  // namespace

// Members are initialised in the order the header declares them, so folder_ is filled before
// outbox_ builds its path from it. The parameter `folder` has been moved from by then and must not
// be read.
OutboxAnalyticsClient::OutboxAnalyticsClient(std::filesystem::path folder, UtcClock now, const Clock* deliveryClock)
    : folder_(std::move(folder)), now_(std::move(now)), outbox_(folder_ / OutboxFileName), deliveryClock_(deliveryClock ? *deliveryClock : SteadyClock()) {}

void OutboxAnalyticsClient::Start(const AnalyticsConfig& config) {
    distinctId_ = LoadOrMakeDistinctId();
    stopped_ = false;
    // Reset first: plain assignment would build the new delivery before destroying the old one,
    // and two would work on the same outbox file for a moment.
    delivery_.reset();
    delivery_ = std::make_unique<AnalyticsDelivery>(outbox_.File(), TargetOf(config), deliveryClock_);
}

// The key is checked before the address, so a configuration with neither logs the missing key
// alone, at the lower level.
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
    auto url = AnalyticsEndpoint::BatchUrl(config.host, error, config.endpoint);
    if (!url) {
        Log::Error("Analytics: {0}; events are kept in the outbox only", error);
        return std::nullopt;
    }
    Log::Info("Analytics: events go to {0} with the key {1}{2}", *url, AnalyticsEndpoint::MaskedKey(config.projectKey),
              config.geoip ? "; the service may locate them by the sender's address" : "");
    return DeliveryTarget{*url, config.projectKey, config.endpoint, config.geoip};
}

void OutboxAnalyticsClient::Register(const std::string& name, AnalyticsValue value) {
    // Keeps one entry per name: registering a name again replaces its value and leaves its place
    // in the list.
    auto same = std::find_if(superProperties_.begin(), superProperties_.end(),
                             [&name](const auto& property) { return property.first == name; });
    if (same != superProperties_.end()) same->second = std::move(value);
    else superProperties_.emplace_back(name, std::move(value));
}

void OutboxAnalyticsClient::Capture(const std::string& event, const AnalyticsProperties& properties) {
    if (stopped_) return;
    AnalyticsProperties all;
    all.reserve(properties.size() + superProperties_.size() + 1);
    // The event's own properties come first, then the registered ones, then the id. A name that is
    // in both lists stays in twice, as nothing here merges them.
    all.insert(all.end(), properties.begin(), properties.end());
    all.insert(all.end(), superProperties_.begin(), superProperties_.end());
    all.emplace_back("distinct_id", distinctId_);
    OutboxEvent stamped{NewUuid(), event, std::move(all), IsoTimestamp(now_())};
    if (delivery_) delivery_->Enqueue(std::move(stamped));
    else outbox_.Append(stamped);
}

bool OutboxAnalyticsClient::DeleteOutbox(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::remove(folder / OutboxFileName, error);
    if (error) Log::Error("Analytics outbox {0} cannot be deleted: {1}", (folder / OutboxFileName).string(), error.message());
    // A missing outbox sets no error and so counts as deleted. In the loop below, Remove stands
    // left of && so that it still runs for the remaining side outboxes after one has failed.
    bool deleted = !error;
    // Side outboxes of ended runs too, whose events would otherwise be moved into the outbox later.
    for (const auto& side : SideOutboxes::Ended(folder / OutboxFileName)) deleted = SideOutboxes::Remove(side) && deleted;
    return deleted;
}

// Without a delivery there is nothing to wait for, as Capture has then appended on the caller's
// thread.
void OutboxAnalyticsClient::WaitUntilStored() {
    if (delivery_) delivery_->WaitUntilIdle();
}

void OutboxAnalyticsClient::StopNow() {
    // Once the delivery is handed over, Capture would take its absence as a reason to append to
    // the file itself; the flag prevents that.
    stopped_ = true;
    if (delivery_) AnalyticsDelivery::Abandon(std::move(delivery_));
}

std::string OutboxAnalyticsClient::LoadOrMakeDistinctId() const {
    const std::filesystem::path file = folder_ / DistinctIdFileName;
    const RegularFileRead read = ReadRegularFile(file, MaxIdFileBytes);
    // With no line break, find gives npos and the whole text is taken.
    const std::string stored = read.bytes.substr(0, read.bytes.find('\n'));
    if (IsUsableId(stored)) return stored;
    // A missing file is the normal first run and is not logged; a file that was read but holds no
    // usable id, or that could not be read, is.
    if (read.Ok()) Log::Warning("Analytics id {0} is not readable; a new one is made", file.string());
    else if (read.outcome != RegularFileRead::Outcome::Missing)
        Log::Warning("Analytics id {0} {1}; a new one is made", file.string(), read.error);
    std::string id = NewUuid();
    std::string error = MakeFolders(folder_);
    if (error.empty()) error = WriteFileAtomically(file, id + "\n", true);
    if (!error.empty()) Log::Error("Analytics id {0} cannot be stored: {1}", file.string(), error);
    // The id is returned even when it could not be stored: this run works with it, and the next
    // start makes another.
    return id;
}

// Written digit by digit rather than formatted: Capture runs on the main thread for every event.
std::string OutboxAnalyticsClient::NewUuid() {
    // One generator per thread, so calls need no lock and random_device is read once per thread.
    static thread_local std::mt19937_64 random{std::random_device{}()};
    // Bits 12 to 15 are the thirteenth hex digit, which thus is always 4; in `low` the top two
    // bits become 10, so its first digit is 8, 9, a or b.
    const std::uint64_t high = (random() & ~0xF000ull) | 0x4000ull;                 // version 4
    const std::uint64_t low = (random() & ~(0xC000ull << 48)) | (0x8000ull << 48);  // variant 10
    std::string text(36, '-');
    std::size_t at = 0;
    for (int nibble = 0; nibble < 32; ++nibble) {
        // The text starts as 36 dashes; stepping over these four places leaves the dashes of the
        // 8-4-4-4-12 grouping.
        if (at == 8 || at == 13 || at == 18 || at == 23) ++at;
        const std::uint64_t word = nibble < 16 ? high : low;
        // The highest digit comes first: nibble 0 is shifted by 60 bits, nibble 15 by 0, and
        // nibble 16 starts again at 60 in `low`.
        text[at++] = "0123456789abcdef"[(word >> (60 - 4 * (nibble % 16))) & 0xF];
    }
    return text;
}

std::string OutboxAnalyticsClient::IsoTimestamp(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    const auto millis = time_point_cast<milliseconds>(time);
    // floor rounds down before 1970 too, so the rest stays within one day: 1 ms before the epoch
    // is day -1 at 23:59:59.999.
    const auto day = floor<days>(millis);
    const year_month_day date{day};
    const hh_mm_ss clock{millis - day};
    std::string text = "0000-00-00T00:00:00.000Z";
    // Fills a fixed width from the right, so put(20, 3, 7) writes "007". The value must not be
    // negative, and digits beyond the width are lost.
    const auto put = [&text](std::size_t at, std::size_t width, long long value) {
        for (std::size_t i = width; i-- > 0; value /= 10) text[at + i] = static_cast<char>('0' + value % 10);
    };
    put(0, 4, static_cast<int>(date.year()));
    put(5, 2, static_cast<unsigned>(date.month()));
    put(8, 2, static_cast<unsigned>(date.day()));
    put(11, 2, clock.hours().count());
    put(14, 2, clock.minutes().count());
    put(17, 2, clock.seconds().count());
    put(20, 3, clock.subseconds().count());
    return text;
}

}  // namespace engine
