// Fuzzes the analytics outbox's line reader: any bytes are either one whole event or refused, never
// a crash; an event that is read writes back as a line that reads back equal.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/services/analytics/AnalyticsOutbox.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string line(reinterpret_cast<const char*>(data), size);
    engine::OutboxEvent event;
    if (!engine::AnalyticsOutbox::FromLine(line, event)) return 0;
    engine::OutboxEvent again;
    if (!engine::AnalyticsOutbox::FromLine(engine::AnalyticsOutbox::ToLine(event), again) || !(again == event)) std::abort();
    return 0;
}
