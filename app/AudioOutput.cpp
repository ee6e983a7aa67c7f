/*
 * Opens the sound output the build was made for and logs the outcome: the driver's name, or a
 * warning with the reason and a null result, which the caller takes as a game without sound.
 */
#include "AudioOutput.h"

#include <cstdlib>

#include "engine/core/Log.h"
#ifdef __EMSCRIPTEN__
#include "engine/web/WebAudioBackend.h"
#else
#include "engine/audio/SdlAudioBackend.h"
#endif

namespace {

// In a browser the page's Web Audio mixes, off its main thread; elsewhere SDL's mixer.
std::unique_ptr<engine::AudioBackend> Open(std::string& error, std::string& driver) {
#ifdef __EMSCRIPTEN__
    driver = "Web Audio";
    return engine::WebAudioBackend::Open(error);
#else
    auto output = engine::SdlAudioBackend::Open(error);
    // On failure the driver name stays empty and the caller reports the error instead.
    if (output) driver = output->Driver();
    return output;
#endif
}

}  // namespace

std::unique_ptr<engine::AudioBackend> OpenAudioOutput(const Options& options) {
    // Has to come before Open, since SDL reads the variable when its audio starts.
    if (options.headless) setenv("SDL_AUDIODRIVER", "dummy", /*overwrite=*/0);
    std::string error, driver;
    auto output = Open(error, driver);
    if (!output) {
        engine::Log::Warning("No audio output ({}): the game plays without sound", error);
        return nullptr;
    }
    engine::Log::Info("Audio output: {}", driver);
    return output;
}
