#pragma once
// A running engine with the pinyin dictionary loaded from a resource root (or left unloaded).
#include <string>

#include <gtest/gtest.h>

#include "game/Utils/PinyinTagger.h"
#include "engine/assets/BuiltinResources.h"
#include "engine/core/FakeClock.h"
#include "engine/core/Runtime.h"
#include "engine/text/Utf.h"

namespace game {

class DictionaryFixture : public ::testing::Test {
protected:
    static std::string FixtureRoot(const std::string& name) {
        return std::string(TANDLE_FIXTURE_DIR) + "/pinyin/" + name;
    }

    PinyinTagger& LoadDictionary(const std::string& resourceRoot) {
        engine::BuiltinResources::SetRoot(resourceRoot);
        PinyinTagger& tagger = *PinyinTagger::Instance();
        tagger.Init();
        return tagger;
    }

    engine::FakeClock clock;
    engine::Runtime runtime{clock};
};

// "hao3" for a reading, "" for an empty one: letters as stored, then the tone digit.
inline std::string Written(const Pinyin& reading) { return engine::Utf16ToUtf8(reading.Written()); }

}  // namespace game
