#pragma once
// The properties of one analytics event: names with integer or string values, in the order given
// (the order is kept when they are written out).
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

using AnalyticsValue = std::variant<std::int64_t, std::string>;
using AnalyticsProperties = std::vector<std::pair<std::string, AnalyticsValue>>;

}  // namespace engine
