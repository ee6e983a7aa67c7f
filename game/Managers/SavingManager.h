#pragma once
// SavingManager: the four save slots. It knows the slot in use, remembers it across runs in the save
// store's default store, opens it at start-up, writes progress records into slots, and offers the
// operations of a slot screen (list, switch, create, delete, rename). Every record it opens is handed
// to UserProgressManager::LoadProgress
// with a writer back into its slot. Slot numbers outside validSlotIndices are refused with a
// warning and change nothing.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/Base/PersistentMonoSingleton.h"
#include "game/DataTypes/GameProgress.h"
#include "game/DataTypes/SaveMetaData.h"

namespace game {

class SavingManager : public PersistentMonoSingleton<SavingManager> {
public:
    static inline const std::vector<int> validSlotIndices{0, 1, 2, 3};
    static constexpr const char* LAST_SLOT_KEY = "LastPlayedSlotIndex";
    // The keys every write of a slot stores: the whole record and copies of two of its fields, which
    // listing reads without decoding the record.
    static constexpr const char* ProgressKey = "GameProgress";
    static constexpr const char* LastPlayedTimeKey = "LastPlayedTime";
    static constexpr const char* PlayerNameKey = "PlayerName";

    int CurrentSlotIndex() const { return currentSlotIndex_; }

    void InitializeOnStartup();                         // opens the last used slot
    static std::string GetSaveFileName(int slotIndex);  // "save_slot_{0}.es3"
    static bool IsValidSlot(int slotIndex);

    // Stamps the record's time (the caller's record changes), writes it into the slot (the current one
    // when none is given) and makes that slot the one the next start-up opens.
    // Answers whether the slot was written (callers of the design ignore it).
    bool SaveGame(GameProgress& data, std::optional<int> slotIndex = std::nullopt);
    void SaveCurrentSlotIndex();
    void ReloadCurrentProgress();                       // opens the current slot, hands its record on
    GameProgress LoadGameInternal();                    // the current slot's record, made when missing

    // One entry per valid slot: its summary, or nothing when the slot has no progress.
    static std::map<int, std::optional<SaveMetaData>> GetAllSlotMetaData();
    int FirstOtherSlotWithProgress() const;             // lowest other slot with a file, or -1
    void SwitchSlot(int newSlotIndex);
    void CreateNewSaveInSlot(int slotIndex, const std::string& playerName);
    bool DeleteSave(int slotIndex);                     // keeps at least one slot with progress
    void EditPlayerName(int slotIndex, const std::string& newName);

private:
    static bool RefuseInvalidSlot(int slotIndex);       // logs the warning for an invalid number
    static bool HasProgress(int slotIndex);

    int currentSlotIndex_ = 0;
};

}  // namespace game
