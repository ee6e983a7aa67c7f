#include "engine/assets/BuiltinResources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/assets/RelativePath.h"

namespace engine {
namespace {
std::string& RootDir() {
    static std::string root;
    return root;
}
}  // namespace

void BuiltinResources::SetRoot(std::string directory) { RootDir() = std::move(directory); }

const std::string& BuiltinResources::Root() { return RootDir(); }

std::optional<std::string> BuiltinResources::LoadText(const std::string& path) {
    if (path.empty() || !StaysInsideFolder(path)) return std::nullopt;
    std::ifstream in(std::filesystem::path(RootDir()) / (path + ".txt"), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace engine
