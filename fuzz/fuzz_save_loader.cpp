// Fuzzes the save-file loader: any bytes in a slot file are either read back as a whole record or
// reported as damaged and moved aside, never a crash. A record that loads saves and loads back equal.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "game/DataTypes/GameProgress.h"
#include "engine/core/Log.h"
#include "engine/save/SaveStore.h"

namespace {

constexpr const char* SlotFile = "save_slot_0.es3";

// A scratch save folder for one input, removed when the input is done: the fuzzer's time limit ends
// the process without running exit handlers, so nothing is left for those to clean.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "fuzz-save-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
        engine::SaveStore::SetFolder(path_);
    }
    ~ScratchFolder() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetStderrEnabled(false);
    engine::SaveStore::SetDurable(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ScratchFolder folder;
    std::ofstream(folder.Path() / SlotFile, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));

    if (!engine::SaveStore::FileExists(SlotFile)) return 0;
    engine::SaveStore::Load<std::string>("PlayerName", SlotFile);
    const auto progress = engine::SaveStore::Load<game::GameProgress>("GameProgress", SlotFile);
    if (!progress) return 0;
    if (!engine::SaveStore::Save<game::GameProgress>("GameProgress", *progress, SlotFile)) std::abort();
    if (engine::SaveStore::Load<game::GameProgress>("GameProgress", SlotFile) != progress) std::abort();
    return 0;
}
