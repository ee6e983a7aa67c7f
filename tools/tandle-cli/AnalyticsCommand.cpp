// tandle-cli analytics show [--data-dir D] [--json]: the play events the game has recorded in its
// analytics outbox, in order, for players who want to see what is kept and for tests. Damaged lines
// are skipped with one warning on stderr.
#include <cstdio>
#include <variant>

#include <nlohmann/json.hpp>

#include "CliCommand.h"
#include "TerminalText.h"
#include "engine/core/Log.h"
#include "engine/core/UserDirectories.h"
#include "engine/services/analytics/AnalyticsOutbox.h"
#include "engine/services/analytics/OutboxAnalyticsClient.h"

namespace {

constexpr const char* Usage = "analytics show [--data-dir D] [--json]";

std::string ValueText(const engine::AnalyticsValue& value) {
    if (const auto* number = std::get_if<std::int64_t>(&value)) return std::to_string(*number);
    return nlohmann::json(std::get<std::string>(value)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void PrintPlain(const std::vector<engine::OutboxEvent>& events) {
    for (const auto& event : events) {
        std::string line = event.timestamp + " " + event.event;
        for (const auto& [name, value] : event.properties) line += " " + name + "=" + ValueText(value);
        std::printf("%s\n", ForTerminal(line).c_str());
    }
}

void PrintJson(const std::vector<engine::OutboxEvent>& events) {
    auto array = nlohmann::ordered_json::array();
    for (const auto& event : events) array.push_back(nlohmann::ordered_json::parse(engine::AnalyticsOutbox::ToLine(event)));
    std::printf("%s\n", array.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace).c_str());
}

int RunAnalytics(const std::vector<std::string>& args) {
    std::string dataDir;
    bool json = false;
    bool show = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "show" && !show) show = true;
        else if (args[i] == "--json") json = true;
        else if (args[i] == "--data-dir" && i + 1 < args.size()) dataDir = args[++i];
        else {
            std::fprintf(stderr, "tandle-cli analytics: unexpected '%s'\nusage: tandle-cli %s\n", args[i].c_str(), Usage);
            return 2;
        }
    }
    if (!show) {
        std::fprintf(stderr, "usage: tandle-cli %s\n", Usage);
        return 2;
    }
    engine::UserDirectories::SetOverride(dataDir);
    const engine::AnalyticsOutbox outbox(std::filesystem::path(engine::UserDirectories::Data()) / "analytics" /
                                         engine::OutboxAnalyticsClient::OutboxFileName);
    const auto events = outbox.ReadAll();
    if (json) PrintJson(events);
    else if (events.empty()) std::printf("no events in %s\n", ForTerminal(outbox.File().string()).c_str());
    else PrintPlain(events);
    return 0;
}

const CliCommand command{"analytics", Usage, RunAnalytics};

}  // namespace
