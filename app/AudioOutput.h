#pragma once
// The audio output for the options: the sound device through SDL_mixer, or silence when there is
// none. Headless runs play to SDL's "dummy" driver (heard nowhere) unless SDL_AUDIODRIVER names
// another, such as "disk", which writes what is played to SDL_DISKAUDIOFILE.
#include <memory>

#include "Options.h"
#include "engine/audio/AudioBackend.h"

std::unique_ptr<engine::AudioBackend> OpenAudioOutput(const Options& options);
