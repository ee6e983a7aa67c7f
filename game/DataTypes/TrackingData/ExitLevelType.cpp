/*
 * Maps each way a level can end to its analytics word, with an empty string for values outside the
 * enum.
 */
#include "game/DataTypes/TrackingData/ExitLevelType.h"

namespace game::tracking::data {

std::string ExitLevelTypeName(ExitLevelType type) {
    switch (type) {
    case ExitLevelType::Success: return "success";
    case ExitLevelType::Failure: return "failure";
    case ExitLevelType::Skip: return "skip";
    case ExitLevelType::Timeout: return "timeout";
    }
    return "";
}

}  // namespace game::tracking::data
