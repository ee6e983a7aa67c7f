#pragma once
// PinyinTagger: the pinyin dictionary. Loaded once from the built-in text resource "Pinyin/pinyin"
// (lines "字=hao3,hao4", first reading = default); answers all readings of one character, in file order.
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Base/PersistentMonoSingleton.h"
#include "DataTypes/Pinyin.h"

class PinyinTagger : public PersistentMonoSingleton<PinyinTagger> {
public:
    static constexpr const char* PinyinDataPath = "Pinyin/pinyin";

    // Loads and parses the dictionary; logs an error and stays not ready when the file is missing.
    void Init();
    // Every reading of `c`, newly made, in file order; empty when unknown or not loaded.
    std::vector<std::shared_ptr<const Pinyin>> GetPinyin(char16_t c) const;
    bool IsReady() const { return _isReady; }

private:
    // Character -> its readings as written after "=", parsed on lookup. The first line for a character wins.
    void ParseData(std::u16string_view text);

    std::unordered_map<char16_t, std::u16string> _dict;
    bool _isReady = false;
};
