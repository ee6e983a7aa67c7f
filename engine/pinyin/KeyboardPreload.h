#pragma once
// KeyboardPreload: builds the on-screen keyboard's shared data (the candidates of every syllable and
// the phrase table) on a thread of its own from the start of the run, so that the first tap on a
// text field does not wait for them on the main thread. A keyboard opened sooner waits for the
// thread (the shared copies are locked while they are built). Joins the thread when destroyed. The
// browser build, without threads, loads them on first use as before.
#include <thread>

namespace engine {

class KeyboardPreload {
public:
    KeyboardPreload();   // after PinyinCandidates::SetSharedSource and PhraseTable::SetSharedSource
    ~KeyboardPreload();
    KeyboardPreload(const KeyboardPreload&) = delete;
    KeyboardPreload& operator=(const KeyboardPreload&) = delete;

private:
    std::thread thread_;
};

}  // namespace engine
