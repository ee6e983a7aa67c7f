#pragma once
// SaveMetaData: the short summary of a save slot shown when slots are listed.
#include <string>

namespace game {

struct SaveMetaData {
    std::string PlayerName;      // the slot's player name
    std::string LastPlayedTime;  // "yyyy-MM-dd HH:mm", local time of the slot's last save

    bool operator==(const SaveMetaData&) const = default;
};

}  // namespace game
