// tandle-cli analytics show [--data-dir D] [--json]: the play events the game has recorded in its
// analytics outbox, in order, for players who want to see what is kept and for tests. Damaged lines
// are skipped with one warning on stderr.
// tandle-cli analytics flush [--data-dir D]: sends the outbox to the analytics service now (the key
// and the address as the game reads them), batch after batch until it is empty or a batch is not
// delivered, and reports what was sent; exit 1 when events are left or the service refused any
// (a wrong key or address loses them, so a script must hear of it).
#include <algorithm>
#include <cstdio>
#include <variant>

#include <nlohmann/json.hpp>

#include "CliCommand.h"
#include "TerminalText.h"
#include "engine/core/Log.h"
#include "engine/core/UserDirectories.h"
#include "engine/services/analytics/AnalyticsOutbox.h"
#include "engine/services/analytics/BatchSender.h"
#include "engine/services/analytics/DeliveryQueue.h"
#include "engine/services/analytics/OutboxAnalyticsClient.h"
#include "engine/services/analytics/OutboxLock.h"
#include "engine/settings/Settings.h"
#include "game/Managers/PosthogManager.h"

namespace {

// Both actions share one usage text; RunAnalytics refuses the one pairing it seems to allow, flush
// with --json.
constexpr const char* Usage = "analytics show|flush [--data-dir D] [--json]";

// Integers are printed bare and strings as quoted JSON, so a value with spaces stays one readable
// item: level=5 but name="a b". std::get throws for anything else, so a new alternative in
// AnalyticsValue needs a branch here. The replace handler swaps broken UTF-8 for U+FFFD where dump
// would otherwise throw.
std::string ValueText(const engine::AnalyticsValue& value) {
    if (const auto* number = std::get_if<std::int64_t>(&value)) return std::to_string(*number);
    return nlohmann::json(std::get<std::string>(value)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void PrintPlain(const std::vector<engine::OutboxEvent>& events) {
    for (const auto& event : events) {
        std::string line = event.timestamp + " " + event.event;
        for (const auto& [name, value] : event.properties) line += " " + name + "=" + ValueText(value);
        // The whole line goes through ForTerminal, since the timestamp, event name and property
        // names are read from the file just as the values are.
        std::printf("%s\n", ForTerminal(line).c_str());
    }
}

void PrintJson(const std::vector<engine::OutboxEvent>& events) {
    auto array = nlohmann::ordered_json::array();
    // Each event is written with the outbox's own ToLine and parsed back, so its fields are
    // spelled in one place. ordered_json keeps the order of that line; plain json would sort the
    // keys.
    for (const auto& event : events) array.push_back(nlohmann::ordered_json::parse(engine::AnalyticsOutbox::ToLine(event)));
    std::printf("%s\n", array.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace).c_str());
}

// The path is worked out anew on each call from the current data folder, so SetOverride has to run
// first, as it does in RunAnalytics.
std::filesystem::path OutboxFile() {
    return std::filesystem::path(engine::UserDirectories::Data()) / "analytics" / engine::OutboxAnalyticsClient::OutboxFileName;
}

// Reads without taking the outbox lock, so it also works beside a running game. An empty outbox is
// no failure: --json prints [] and the plain form a notice, both with exit code 0.
int Show(bool json) {
    const engine::AnalyticsOutbox outbox(OutboxFile());
    std::vector<engine::OutboxEvent> events;
    if (std::string error; !outbox.Read(events, error)) {
        std::fprintf(stderr, "tandle-cli analytics show: the outbox %s %s\n", ForTerminal(outbox.File().string()).c_str(), error.c_str());
        return 1;
    }
    if (json) PrintJson(events);
    else if (events.empty()) std::printf("no events in %s\n", ForTerminal(outbox.File().string()).c_str());
    else PrintPlain(events);
    return 0;
}

int Flush() {
    // The settings are loaded before anything is asked of PosthogManager, because the target below
    // is built from them.
    engine::Settings::LoadFile(engine::UserDirectories::Config() + "/" + engine::Settings::FileName);
    // Switched-off analytics counts as success: the command returns 0 before it opens the outbox,
    // even if events are waiting there.
    if (!game::PosthogManager::IsAnalyticsEnabled()) {
        std::printf("analytics is off: nothing is sent\n");
        return 0;
    }
    auto target = engine::OutboxAnalyticsClient::TargetOf(game::PosthogManager::ConfigFromSettings());
    if (!target) {
        std::fprintf(stderr, "tandle-cli analytics flush: set %s and %s (or %s and %s in %s)\n",
                     engine::Settings::EnvironmentVariable(game::PosthogManager::KeySetting).c_str(),
                     engine::Settings::EnvironmentVariable(game::PosthogManager::HostSetting).c_str(),
                     game::PosthogManager::KeySetting, game::PosthogManager::HostSetting, engine::Settings::FileName);
        return 1;
    }
    // Taken before the queue is loaded and held by this local until Flush returns. Loading first
    // would let another program deliver or rewrite the same events in between, and they could be
    // sent twice.
    const engine::OutboxLock claim(OutboxFile());
    if (!claim.Held()) {
        std::fprintf(stderr,
                     "tandle-cli analytics flush: another program (the game or another flush) holds the outbox %s and "
                     "delivers it itself; try again once it has finished\n",
                     OutboxFile().c_str());
        return 1;
    }
    engine::AnalyticsOutbox outbox(OutboxFile());
    engine::DeliveryQueue queue(outbox);
    queue.Load();
    engine::BatchSender sender(queue, *target);
    std::size_t sent = 0, batches = 0, refused = 0;
    std::string failure, refusal;
    // Each pass handles one batch from the front. The loop ends when the queue is empty or a Retry
    // has filled in failure, so the description of a Retry must not be empty, and the other
    // verdicts must bring the queue forward.
    while (!queue.Empty() && failure.empty()) {
        const engine::BatchResult result = sender.SendFront();
        // The whole batch counts as refused and the loop goes on with the next one. The refusal
        // text keeps just the latest reason, while the count adds up over all batches.
        if (result.verdict == engine::BatchVerdict::Refused) {
            refused += result.events;
            refusal = result.outcome.Describe();
            continue;
        }
        // A split batch adds to no total; the next pass calls SendFront again.
        if (result.verdict == engine::BatchVerdict::Split) continue;
        // There is no continue here: a Retry may still have been taken in part, which result.again
        // shows, and the events that did arrive are counted below.
        if (result.verdict == engine::BatchVerdict::Retry) failure = result.Describe();
        // Taken, but for those the service dropped or asked for again (capture endpoint).
        const bool taken = result.verdict == engine::BatchVerdict::Delivered || result.again;
        // With 50 events, 3 asked for again and 2 dropped, sent grows by 45 and batches by 1. The
        // comma keeps both updates under the one condition.
        if (taken) sent += result.events - result.again - result.dropped, ++batches;
        if (result.dropped) refused += result.dropped, refusal = "dropped by the service";
    }
    // Printed after a failure too, so the user sees what got through before the batch that stopped
    // the run.
    std::printf("sent %zu events in %zu batches to %s; %zu refused; %zu left in the outbox\n", sent, batches,
                target->batchUrl.c_str(), refused, queue.Size());
    if (!failure.empty()) std::fprintf(stderr, "tandle-cli analytics flush: a batch was not delivered (%s); try again later\n", failure.c_str());
    if (refused)
        std::fprintf(stderr, "tandle-cli analytics flush: the service refused %zu events (%s); check %s and %s\n", refused,
                     refusal.c_str(), game::PosthogManager::KeySetting, game::PosthogManager::HostSetting);
    // Success needs both an empty queue and no refusal: 100 events sent and 1 refused still gives
    // 1.
    return queue.Empty() && refused == 0 ? 0 : 1;
}

int RunAnalytics(const std::vector<std::string>& args) {
    std::string dataDir;
    bool json = false;
    std::string action;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Only the first action word is accepted. In "show flush" the second word falls through to
        // the last branch and is reported as unexpected, and so is a --data-dir with nothing after
        // it.
        if ((args[i] == "show" || args[i] == "flush") && action.empty()) action = args[i];
        else if (args[i] == "--json") json = true;
        else if (args[i] == "--data-dir" && i + 1 < args.size()) dataDir = args[++i];
        else {
            std::fprintf(stderr, "tandle-cli analytics: unexpected '%s'\nusage: tandle-cli %s\n", args[i].c_str(), Usage);
            return 2;
        }
    }
    // An empty value leaves dataDir looking as if the option had not been given, so the arguments
    // are searched for it. Otherwise --data-dir '' would quietly work on the user's own folder.
    if (dataDir.empty() && std::find(args.begin(), args.end(), "--data-dir") != args.end()) {
        std::fprintf(stderr, "tandle-cli analytics: --data-dir needs a folder, not an empty path\n");
        return 2;
    }
    if (action.empty() || (json && action == "flush")) {
        std::fprintf(stderr, "usage: tandle-cli %s\n", Usage);
        return 2;
    }
    // Called even when dataDir is empty, which leaves the user's own folders in use. It must come
    // before Show and Flush, which ask for their paths straight away.
    engine::UserDirectories::SetOverride(dataDir);
    return action == "show" ? Show(json) : Flush();
}

const CliCommand command{"analytics", Usage, RunAnalytics};

}  // namespace
