#pragma once
// SavingManager: the four save slots. It knows the slot in use, remembers it across runs in the save
// store's default store, opens it at start-up, writes progress records into slots, and offers the
// operations of a slot screen (list, switch, create, delete, rename). Every record it opens is handed
// to UserProgressManager::LoadProgress
// with a writer back into its slot. Slot numbers outside validSlotIndices are refused with a
// warning and change nothing.
//
// A slot file or default store that exists but cannot be read (no free descriptor, an I/O error) is
// read again a few times; when it still fails, saving is suspended for the run, so nothing is written
// over the file, and the player is told by a toast. A damaged slot file is kept aside by the store and
// the slot starts anew, the player told too. The default store is written only when the slot number
// it holds changes.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/Base/PersistentMonoSingleton.h"
#include "game/DataTypes/GameProgress.h"
#include "game/DataTypes/SaveMetaData.h"
#include "engine/save/SaveStore.h"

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
    static constexpr const char* UnreadableToast = "存档读取失败，本次游戏进度不会保存";
    static constexpr const char* DamagedToast = "存档已损坏，已备份并开始新进度";
    static constexpr const char* WriteFailedToast = "存档写入失败，刚才的进度没有保存";
    static constexpr int ReadAttempts = 3;
    static constexpr float ToastSeconds = 6;

    int CurrentSlotIndex() const { return currentSlotIndex_; }
    // Whether this run writes nothing, because a save file could not be read (see above).
    bool SavingSuspended() const { return !suspendedReason_.empty(); }

    void InitializeOnStartup();                         // opens the last used slot
    static std::string GetSaveFileName(int slotIndex);  // "save_slot_{0}.es3"
    // What the pinyin keyboard learned in the slot, a file of its own so that a slot without progress
    // stays without a save file: "pinyin_slot_{0}.es3".
    static std::string GetPinyinFileName(int slotIndex);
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
    // Reads the key, reading again when the file exists but could not be read.
    template <class T>
    static engine::SaveStore::Loaded<T> LoadRetrying(const char* key, std::string_view file);
    // Deals with what reading `file` found when it is neither there nor missing: suspends saving for
    // an unreadable file, tells of a damaged one. Answers whether the file was readable or missing.
    bool HandleReadProblem(std::string_view file, const engine::SaveStore::ReadReport& report);
    bool StoreSlotIndex(int slotIndex);    // writes the default store when it holds another number

    int currentSlotIndex_ = 0;
    std::optional<int> storedSlotIndex_;   // what the default store holds, once read or written
    std::string suspendedReason_;
};

}  // namespace game
