#pragma once
// The host for the options: offscreen with --headless or without a display, else a window; in the
// web build the browser page.
#include <memory>

#include "Options.h"
#include "engine/host/Host.h"

std::unique_ptr<engine::Host> MakeHost(const Options& options);
