/*
 * Keeps the game's progress in numbered slot files and moves the player between them. Opening a
 * slot reads its record, or makes a fresh one and tries to write it, then hands it to
 * UserProgressManager with a writer that leads back into SaveGame, so later changes land in the
 * current slot. Two pieces of state steer this: the current slot number, which the writer reads at
 * the moment of a save, and the suspension reason, which blocks record and slot number writes once
 * it is set. InitializeOnStartup sets up both before play begins.
 */
#include "game/Managers/SavingManager.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "game/Managers/UserProgressManager.h"
#include "engine/core/ObjectRef.h"
#include "engine/pinyin/PinyinLearning.h"
#include "engine/save/SaveStore.h"
#include "engine/ui/Toast.h"

namespace game {

using engine::SaveStore;

std::string SavingManager::GetSaveFileName(int slotIndex) { return fmt::format("save_slot_{0}.es3", slotIndex); }

std::string SavingManager::GetPinyinFileName(int slotIndex) { return fmt::format("pinyin_slot_{0}.es3", slotIndex); }

bool SavingManager::IsValidSlot(int slotIndex) {
    return std::find(validSlotIndices.begin(), validSlotIndices.end(), slotIndex) != validSlotIndices.end();
}

bool SavingManager::RefuseInvalidSlot(int slotIndex) {
    if (IsValidSlot(slotIndex)) return false;
    engine::Log::Warning("无效的槽位索引: {0}", slotIndex);
    return true;
}

// Asks only whether the file exists. Its content is not read, so a slot whose file cannot be
// decoded still counts as one with progress.
bool SavingManager::HasProgress(int slotIndex) { return SaveStore::FileExists(GetSaveFileName(slotIndex)); }

template <class T>
SaveStore::Loaded<T> SavingManager::LoadRetrying(const char* key, std::string_view file) {
    auto loaded = SaveStore::LoadReported<T>(key, file);
    // With ReadAttempts at 3 there is one read and at most two more, after 50 ms and then 100 ms,
    // so the calling thread waits 150 ms at worst. A missing, damaged or ready file ends the loop
    // at once, since reading again would not change the answer.
    for (int attempt = 1; attempt < ReadAttempts && loaded.report.state == SaveStore::FileState::Unreadable; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50 * attempt));
        loaded = SaveStore::LoadReported<T>(key, file);
    }
    return loaded;
}

bool SavingManager::HandleReadProblem(std::string_view file, const SaveStore::ReadReport& report) {
    switch (report.state) {
    case SaveStore::FileState::Missing:
    case SaveStore::FileState::Ready: return true;
    case SaveStore::FileState::Unreadable:
        // The first unreadable file stays the recorded reason, and later ones are only logged and
        // shown. The text holds at least the file name and a colon, so it is never empty and
        // SavingSuspended answers true from here on.
        if (suspendedReason_.empty()) suspendedReason_ = fmt::format("{0}: {1}", file, report.reason);
        engine::Log::Error("存档文件无法读取: {0}: {1}。本次运行暂停保存，文件保持原样", file, report.reason);
        engine::Toast::Show(UnreadableToast, ToastSeconds);
        return false;
    case SaveStore::FileState::Damaged:
        engine::Log::Warning("存档文件已损坏，已移到一旁: {0}", file);
        engine::Toast::Show(DamagedToast, ToastSeconds);
        return false;
    }
    return false;
}

void SavingManager::InitializeOnStartup() {
    const auto stored = LoadRetrying<std::int32_t>(LAST_SLOT_KEY, SaveStore::DefaultStoreFile);
    // The answer is ignored on purpose of going on: without a usable number the game opens slot 0.
    // The call still matters, because an unreadable default store suspends saving before the slot
    // is opened below.
    HandleReadProblem(SaveStore::DefaultStoreFile, stored.report);
    // Keeps the number exactly as stored, even an invalid one. If the store holds 7, the current
    // slot becomes 0 while this stays 7, so the next StoreSlotIndex(0) sees a difference and
    // replaces the 7.
    if (stored.value) storedSlotIndex_ = *stored.value;
    currentSlotIndex_ = stored.value.value_or(0);
    if (!IsValidSlot(currentSlotIndex_)) {
        engine::Log::Warning("无效的槽位索引: {0}，重置为默认槽位 0", currentSlotIndex_);
        currentSlotIndex_ = 0;
    }
    engine::Log::Info("欢迎回来，上次游玩的是槽位: {0}", currentSlotIndex_);
    ReloadCurrentProgress();
}

bool SavingManager::SaveGame(GameProgress& data, std::optional<int> slotIndex) {
    const int slot = slotIndex.value_or(currentSlotIndex_);
    if (RefuseInvalidSlot(slot)) return false;
    // Runs before the suspension check, so the caller's record carries the new time even when
    // nothing is written.
    data.UpdatePlayedTime();
    if (SavingSuspended()) {
        engine::Log::Warning("存档已暂停，进度未写入槽位 {0}（{1} 无法读取）", slot, suspendedReason_);
        return false;
    }
    // The record and its two copies go into the file in one atomic write, so they always agree.
    const bool written = SaveStore::SaveAll(GetSaveFileName(slot), {SaveStore::MakeEntry(ProgressKey, data),
                                                                    SaveStore::MakeEntry(LastPlayedTimeKey, data.LastPlayedTime),
                                                                    SaveStore::MakeEntry(PlayerNameKey, data.PlayerName)});
    if (!written) {   // the store has logged why; the player hears of it too, and no success is reported
        engine::Toast::Show(WriteFailedToast, ToastSeconds);
        return false;
    }
    // Comes after the record's write, so a slot whose write failed is not remembered for the next
    // start. The result is not passed on: the answer of SaveGame is about the record alone.
    StoreSlotIndex(slot);
    engine::Log::Info("游戏已保存到槽位: {0}，时间: {1}", slot, data.LastPlayedTime);
    return true;
}

void SavingManager::SaveCurrentSlotIndex() {
    if (!SavingSuspended()) StoreSlotIndex(currentSlotIndex_);
}

bool SavingManager::StoreSlotIndex(int slotIndex) {
    // An empty storedSlotIndex_ equals no number, so the first call after a start without a stored
    // value writes. The field changes only after a successful write, which makes a failed one be
    // tried again at the next save.
    if (storedSlotIndex_ == slotIndex) return true;
    if (!SaveStore::Save<std::int32_t>(LAST_SLOT_KEY, slotIndex)) return false;
    storedSlotIndex_ = slotIndex;
    return true;
}

void SavingManager::ReloadCurrentProgress() {
    // The keyboard's file follows the current slot, so currentSlotIndex_ must be set before this
    // method is called.
    engine::PinyinLearning::SetSharedFile(GetPinyinFileName(currentSlotIndex_));
    GameProgress progress = LoadGameInternal();
    // The record goes with its slot: the progress service writes its changes back through this manager.
    auto writeSlot = [saving = engine::ObjectRef<SavingManager>(this)](GameProgress& record) {
        // No slot number is captured: SaveGame falls back on currentSlotIndex_ at the time of the
        // call. The reference tests false once this manager is gone, and the save then answers
        // false.
        return saving && saving->SaveGame(record);
    };
    if (auto* userProgress = UserProgressManager::Instance()) userProgress->LoadProgress(std::move(progress), writeSlot);
}

GameProgress SavingManager::LoadGameInternal() {
    const std::string file = GetSaveFileName(currentSlotIndex_);
    auto stored = LoadRetrying<GameProgress>(ProgressKey, file);
    if (stored.value) return std::move(*stored.value);
    // A damaged file has been moved aside by the store by now, so the slot counts as without progress;
    // an unreadable one stays as it is, and the fresh record below is not written over it.
    if (HandleReadProblem(file, stored.report)) engine::Log::Info("存档文件不存在，创建新进度...");
    GameProgress fresh;
    // Must follow HandleReadProblem, whose suspension is what makes this call refuse to write over
    // an unreadable file. A failed write is not passed on; the fresh record is then played from
    // memory.
    SaveGame(fresh, currentSlotIndex_);
    return fresh;
}

std::map<int, std::optional<SaveMetaData>> SavingManager::GetAllSlotMetaData() {
    std::map<int, std::optional<SaveMetaData>> slots;
    for (const int slot : validSlotIndices) {
        const std::string file = GetSaveFileName(slot);
        std::optional<SaveMetaData> summary;
        if (HasProgress(slot)) {
            auto name = SaveStore::Peek<std::string>(PlayerNameKey, file);
            // The time is read only when the name was found, and a summary needs both. With one of
            // them absent the slot is listed like one without progress.
            auto time = name ? SaveStore::Peek<std::string>(LastPlayedTimeKey, file) : std::nullopt;
            if (name && time) summary = SaveMetaData{std::move(*name), std::move(*time)};
        }
        slots.emplace(slot, std::move(summary));
    }
    return slots;
}

int SavingManager::FirstOtherSlotWithProgress() const {
    // The valid numbers are listed in ascending order, so the first hit is the lowest: with files
    // in 0, 2 and 3 and slot 0 current, the answer is 2.
    for (const int slot : validSlotIndices)
        if (slot != currentSlotIndex_ && HasProgress(slot)) return slot;
    return -1;
}

void SavingManager::SwitchSlot(int newSlotIndex) {
    if (RefuseInvalidSlot(newSlotIndex)) return;
    currentSlotIndex_ = newSlotIndex;
    // While saving is suspended this writes nothing, yet the switch still holds for the rest of
    // the run.
    SaveCurrentSlotIndex();
    ReloadCurrentProgress();
    engine::Log::Info("已切换到槽位: {0}", currentSlotIndex_);
}

void SavingManager::CreateNewSaveInSlot(int slotIndex, const std::string& playerName) {
    if (RefuseInvalidSlot(slotIndex)) return;
    GameProgress fresh;
    fresh.PlayerName = playerName;
    // The slot is written before it becomes current, and SaveGame also stores its number, so no
    // SaveCurrentSlotIndex call is needed here. A record already in the slot is replaced.
    if (!SaveGame(fresh, slotIndex)) return;   // not created: the store has logged why; the current slot stays
    currentSlotIndex_ = slotIndex;
    ReloadCurrentProgress();
    engine::Log::Info("在槽位 {0} 创建了新的存档", slotIndex);
}

bool SavingManager::DeleteSave(int slotIndex) {
    if (RefuseInvalidSlot(slotIndex)) return false;
    // The search leaves out the current slot, not the one being deleted. With files in 0 and 2 and
    // slot 0 current, deleting 2 finds 2 and goes ahead because 0 remains; deleting 0 also finds
    // 2, which then becomes the slot to switch to.
    const int other = FirstOtherSlotWithProgress();
    if (other == -1) {
        engine::Log::Warning("无法删除存档：至少需要保留一个存档槽位有进度。");
        return false;
    }
    if (!SaveStore::DeleteFile(GetSaveFileName(slotIndex))) return false;
    SaveStore::DeleteFile(GetPinyinFileName(slotIndex));   // what the keyboard learned goes with the slot
    engine::Log::Info("槽位 {0} 已删除", slotIndex);
    if (slotIndex == currentSlotIndex_) {
        SwitchSlot(other);
        engine::Log::Info("当前槽位已删除，切换到槽位: {0}", currentSlotIndex_);
    }
    return true;
}

void SavingManager::EditPlayerName(int slotIndex, const std::string& newName) {
    if (RefuseInvalidSlot(slotIndex)) return;
    // The open slot's live record is in UserProgressManager. A name written straight to the file
    // would be lost at the next save of that record, so the change goes through the service.
    if (slotIndex == currentSlotIndex_) {
        auto* userProgress = UserProgressManager::Instance();
        if (userProgress && userProgress->UpdatePlayerName(newName))
            engine::Log::Info("当前槽位 {0} 的玩家名称已更新为: {1}", slotIndex, newName);
        return;
    }
    std::optional<GameProgress> stored;
    if (HasProgress(slotIndex)) stored = SaveStore::Load<GameProgress>(ProgressKey, GetSaveFileName(slotIndex));
    if (!stored) {
        engine::Log::Warning("槽位 {0} 没有存档，无法更新玩家名称", slotIndex);
        return;
    }
    stored->PlayerName = newName;
    if (SaveGame(*stored, slotIndex)) engine::Log::Info("槽位 {0} 的玩家名称已更新为: {1}", slotIndex, newName);
}

}  // namespace game
