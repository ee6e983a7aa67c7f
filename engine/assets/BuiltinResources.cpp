#include "engine/assets/BuiltinResources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {
namespace {
std::string& RootDir() {
    static std::string root;
    return root;
}

bool StaysInside(const std::string& relative) {
    const std::filesystem::path p(relative);
    if (p.is_absolute()) return false;
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}
}  // namespace

void BuiltinResources::SetRoot(std::string directory) { RootDir() = std::move(directory); }

const std::string& BuiltinResources::Root() { return RootDir(); }

std::optional<std::string> BuiltinResources::LoadText(const std::string& path) {
    if (path.empty() || !StaysInside(path)) return std::nullopt;
    std::ifstream in(std::filesystem::path(RootDir()) / (path + ".txt"), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace engine
