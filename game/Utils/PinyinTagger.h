#pragma once
// PinyinTagger: the pinyin dictionary. Loaded once from the built-in text resource "Pinyin/pinyin"
// (lines "字=hao3,hao4", first reading = default); answers all readings of one character, in file order.
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/Base/PersistentMonoSingleton.h"
#include "game/DataTypes/Pinyin.h"

namespace game {

class PinyinTagger : public PersistentMonoSingleton<PinyinTagger> {
public:
    static constexpr const char* PinyinDataPath = "Pinyin/pinyin";

    // Loads and parses the dictionary; logs an error and stays not ready when the file is missing.
    void Init();
    // Every reading of `c`, newly made, in file order; empty when unknown or not loaded.
    std::vector<std::shared_ptr<const Pinyin>> GetPinyin(char16_t c) const;
    bool IsReady() const { return _isReady; }

    // Character -> its readings as written after "=" (not yet split). The first line for a character
    // wins; malformed lines are skipped. The content cooker checks levels against the same reading.
    using Entries = std::unordered_map<char16_t, std::u16string>;
    static Entries ParseEntries(std::u16string_view text);

private:
    void ParseData(std::u16string_view text) { _dict = ParseEntries(text); }

    Entries _dict;
    bool _isReady = false;
};

}  // namespace game
