#pragma once
// The JSON form of a scored guess, shared by `score --json` and `play`: one object per guess
// character, {"char", "pinyin" (letters and tone digit, "" for none), "char_result", "pinyin_result"
// (0 wrong, 1 elsewhere, 2 right here), "tone_correct"}.
#include <vector>

#include <nlohmann/json.hpp>

#include "game/Utils/CharacterHitResult.h"

nlohmann::ordered_json ScoreJson(const std::vector<game::CharacterHitResult>& results);
