#include "engine/pinyin/KeyboardPreload.h"

#include "engine/pinyin/PhraseTable.h"
#include "engine/pinyin/PinyinCandidates.h"

namespace engine {

// The browser build has no threads: there the keyboard reads its data when first opened.
KeyboardPreload::KeyboardPreload() {
#ifndef __EMSCRIPTEN__
    thread_ = std::thread([] {
        PinyinCandidates::Shared();
        PhraseTable::Shared();
    });
#endif
}

KeyboardPreload::~KeyboardPreload() {
    if (thread_.joinable()) thread_.join();
}

}  // namespace engine
