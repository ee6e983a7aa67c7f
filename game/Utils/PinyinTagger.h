#pragma once
// PinyinTagger: the pinyin dictionary. Loaded once from the built-in text resource "Pinyin/pinyin"
// (lines "字=hao3,hao4", first reading = default; read as engine::PinyinDictionary reads it, the one
// load the on-screen keyboard shares); answers all readings of one character, in file order.
#include <memory>
#include <unordered_map>
#include <vector>

#include "game/Base/PersistentMonoSingleton.h"
#include "game/DataTypes/Pinyin.h"
#include "engine/pinyin/PinyinDictionary.h"

namespace game {

class PinyinTagger : public PersistentMonoSingleton<PinyinTagger> {
public:
    static constexpr const char* PinyinDataPath = "Pinyin/pinyin";

    // Loads and parses the dictionary; logs an error and stays not ready when the file is missing.
    void Init();
    using Readings = std::vector<std::shared_ptr<const Pinyin>>;
    // Every reading of `c`, newly made, in file order; empty when unknown or not loaded.
    Readings GetPinyin(char16_t c) const;
    // The same readings made once and kept (the scorer's, which must not make them on every guess);
    // valid until the next Init.
    const Readings& SharedPinyin(char16_t c) const;
    bool IsReady() const { return isReady_; }

private:
    std::shared_ptr<const engine::PinyinDictionary> _dict_;
    mutable std::unordered_map<char16_t, Readings> kept_;
    bool isReady_ = false;
};

}  // namespace game
