// Fuzzes the save-file loader: any bytes in a slot file are either read back as a whole record or
// reported as damaged and moved aside, never a crash. A record that loads saves and loads back equal.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "DataTypes/GameProgress.h"
#include "engine/core/Log.h"
#include "engine/save/SaveStore.h"

namespace {

constexpr const char* SlotFile = "save_slot_0.es3";

// One scratch save folder for the whole run, removed at exit.
const std::filesystem::path& ScratchFolder() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "fuzz-save-XXXXXX").string();
        std::filesystem::path made = ::mkdtemp(pattern.data());
        engine::Log::SetStderrEnabled(false);
        engine::SaveStore::SetFolder(made);
        engine::SaveStore::SetDurable(false);
        std::atexit([] { std::filesystem::remove_all(ScratchFolder()); });
        return made;
    }();
    return folder;
}

void EmptyFolder(const std::filesystem::path& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) std::filesystem::remove_all(entry.path());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto& folder = ScratchFolder();
    EmptyFolder(folder);
    std::ofstream(folder / SlotFile, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));

    if (!engine::SaveStore::FileExists(SlotFile)) return 0;
    engine::SaveStore::Load<std::string>("PlayerName", SlotFile);
    const auto progress = engine::SaveStore::Load<GameProgress>("GameProgress", SlotFile);
    if (!progress) return 0;
    if (!engine::SaveStore::Save<GameProgress>("GameProgress", *progress, SlotFile)) std::abort();
    if (engine::SaveStore::Load<GameProgress>("GameProgress", SlotFile) != progress) std::abort();
    return 0;
}
