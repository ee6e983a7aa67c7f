/*
 * Tries to open the sound device and turns a failure into a logged warning and a null result, so
 * main carries on without audio.
 */
#include "AudioOutput.h"

#include <cstdlib>

#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/Log.h"

std::unique_ptr<engine::AudioBackend> OpenAudioOutput(const Options& options) {
    // Comes before Open because SDL reads the variable when its audio starts; overwrite 0 keeps a
    // driver already set in the environment.
    if (options.headless) setenv("SDL_AUDIODRIVER", "dummy", /*overwrite=*/0);
    std::string error;
    auto output = engine::SdlAudioBackend::Open(error);
    if (!output) {
        engine::Log::Warning("No audio output ({}): the game plays without sound", error);
        return nullptr;
    }
    engine::Log::Info("Audio output: {}", output->Driver());
    return output;
}
