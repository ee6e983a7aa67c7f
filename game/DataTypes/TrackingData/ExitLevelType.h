#pragma once
#include <cstdint>
#include <string>

namespace game::tracking::data {

// How a level ended.
enum class ExitLevelType : std::int32_t {
    Success = 0,
    Failure = 1,
    Skip = 2,
    Timeout = 3,
};

// The member name in lower case, as sent: "success", "failure", "skip" or "timeout".
std::string ExitLevelTypeName(ExitLevelType type);

}  // namespace game::tracking::data
