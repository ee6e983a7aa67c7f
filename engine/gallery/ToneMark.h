#pragma once
// ToneMark: keeps a tone-mark text over the vowel of a pinyin text that carries the tone, the way
// the game's character boxes place theirs (ToneMarkLayout), higher over ü.
#include "engine/core/ObjectRef.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class Text;

class ToneMark final : public UiBehaviour {
public:
    void Follow(Text* pinyin, int vowelIndex, bool overUmlaut) {
        pinyin_ = pinyin;
        vowelIndex_ = vowelIndex;
        overUmlaut_ = overUmlaut;
    }

protected:
    void LateUpdate() override;

private:
    ObjectRef<Text> pinyin_;
    int vowelIndex_ = 0;
    bool overUmlaut_ = false;
};

}  // namespace engine
