#pragma once
// FetchedFiles: reads an asset file, fetching it from the page's server when the page did not preload
// it (the level pictures), within a time limit. The file's path below the asset folder is its address
// on the server, below the asset folder's URL. Runs on the asset store's worker threads, which wait
// for the answer (BrowserFetch: the page's main thread never waits).
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/core/RegularFile.h"

namespace engine::FetchedFiles {

// `assetFolder` is where the preloaded files are; `assetUrl` the server's folder of all of them.
RegularFileRead ReadOrFetch(const std::filesystem::path& file, std::uintmax_t maxBytes, const std::string& assetFolder,
                            const std::string& assetUrl);

}  // namespace engine::FetchedFiles
