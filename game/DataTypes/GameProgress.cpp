#include "game/DataTypes/GameProgress.h"

#include <optional>

#include "engine/core/LocalTime.h"
#include "engine/core/Log.h"

namespace game {

namespace {

// The index of the byte holding a level id's bit, or nothing for ids outside the bitmap.
std::optional<std::size_t> ByteIndexOf(const std::vector<std::uint8_t>& bitmap, int levelId) {
    if (levelId < 0) return std::nullopt;
    const auto index = static_cast<std::size_t>(levelId) / 8;
    if (index >= bitmap.size()) return std::nullopt;
    return index;
}

// Needs an id that passed ByteIndexOf, since a negative one would give a negative shift. Level 13
// is byte 1, mask 1 << 5 = 32.
std::uint8_t MaskOf(int levelId) { return static_cast<std::uint8_t>(1u << (levelId % 8)); }

}  // namespace

void GameProgress::UpdatePlayedTime() { UpdatePlayedTime(std::time(nullptr)); }

// Both fields come from the same moment, so text and number agree.
void GameProgress::UpdatePlayedTime(std::time_t now) {
    LastPlayedTime = FormatLocalTime(now);
    LastPlayedTimestamp = static_cast<std::int64_t>(now);
}

std::string GameProgress::FormatLocalTime(std::time_t moment) { return engine::LocalTime::Format(moment, "%Y-%m-%d %H:%M"); }

bool GameProgress::TestBit(const std::vector<std::uint8_t>& bitmap, int levelId) {
    const auto index = ByteIndexOf(bitmap, levelId);
    return index && (bitmap[*index] & MaskOf(levelId)) != 0;
}

void GameProgress::SetBit(std::vector<std::uint8_t>& bitmap, int levelId, bool value) {
    GrowToHold(bitmap, levelId, value);
    const auto index = ByteIndexOf(bitmap, levelId);
    if (!index) return;
    auto& byte = bitmap[*index];
    byte = value ? static_cast<std::uint8_t>(byte | MaskOf(levelId)) : static_cast<std::uint8_t>(byte & ~MaskOf(levelId));
}

// A bitmap read back shorter than the standard length (an empty one, a save edited by hand) would
// drop the mark silently; it grows to the standard length instead, zero-filled, with a warning.
void GameProgress::GrowToHold(std::vector<std::uint8_t>& bitmap, int levelId, bool value) {
    if (!value || levelId < 0 || bitmap.size() >= BitmapBytes) return;
    const auto index = static_cast<std::size_t>(levelId) / 8;
    if (index < bitmap.size() || index >= BitmapBytes) return;
    engine::Log::Warning("A progress bitmap of {} bytes cannot hold level {}: it grows to the standard {} bytes",
                         bitmap.size(), levelId, BitmapBytes);
    bitmap.resize(BitmapBytes);
}

// Inverse of the byte and mask split: bytes 0x01, 0x20 give ids 0 and 13.
std::vector<int> GameProgress::SetBits(const std::vector<std::uint8_t>& bitmap) {
    std::vector<int> ids;
    for (std::size_t i = 0; i < bitmap.size(); ++i)
        for (int bit = 0; bit < 8; ++bit)
            if (bitmap[i] & (1u << bit)) ids.push_back(static_cast<int>(i * 8) + bit);
    return ids;
}

}  // namespace game
