/*
 * Resolves text paths against one root string shared by the whole process, so SetRoot has to run
 * before the first LoadText.
 */
#include "engine/assets/BuiltinResources.h"

#include <filesystem>

#include "engine/assets/RelativePath.h"
#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"

namespace engine {
namespace {
std::string& RootDir() {
    // Built on the first call, so the root can be set even during another file's static
    // initialisation.
    static std::string root;
    return root;
}
}  // namespace

void BuiltinResources::SetRoot(std::string directory) { RootDir() = std::move(directory); }

const std::string& BuiltinResources::Root() { return RootDir(); }

std::optional<std::string> BuiltinResources::LoadText(const std::string& path) {
    // Without the empty check the name would become just ".txt", a file in the root.
    if (path.empty() || !StaysInsideFolder(path)) return std::nullopt;
    const auto file = std::filesystem::path(RootDir()) / (path + ".txt");
    RegularFileRead text = ReadRegularFile(file, MaxTextBytes);
    if (text.outcome != RegularFileRead::Outcome::Read && text.outcome != RegularFileRead::Outcome::Missing)
        Log::Error("[BuiltinResources] Cannot read {}: it {}", file.string(), text.error);
    if (!text.Ok()) return std::nullopt;
    return std::move(text.bytes);
}

}  // namespace engine
