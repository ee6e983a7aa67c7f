// Cook step "dictionary": the pinyin dictionary as the built-in text resource "Pinyin/pinyin".
#include "CookStep.h"

namespace {

bool CookDictionary(const ContentSet& content, AssetFolderWriter& out) {
    return out.WriteResource("Pinyin/pinyin", content.dictionaryText);
}

const CookStep step{30, "dictionary", CookDictionary};

}  // namespace
