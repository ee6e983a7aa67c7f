#include "engine/audio/AudioBackend.h"

#include <atomic>

#include "engine/audio/NullAudioBackend.h"

namespace engine {

namespace {
AudioBackend* current = nullptr;
std::atomic<std::uint64_t> lastSerial{0};
}  // namespace

AudioBackend::AudioBackend() : serial_(++lastSerial), previous_(current) { current = this; }

AudioBackend::~AudioBackend() {
    if (current == this) current = previous_;
}

AudioBackend& AudioBackend::Current() {
    if (current) return *current;
    // Made once and never destroyed, so it is never "previous" to a later backend that outlives it.
    static NullAudioBackend* silent = [] {
        AudioBackend* outer = current;
        auto* made = new NullAudioBackend();
        current = outer;
        return made;
    }();
    return *silent;
}

}  // namespace engine
