#pragma once
// BuiltinResources: text assets shipped inside the asset folder's "Resources" directory, loaded
// synchronously by path without extension ("Pinyin/pinyin" -> Resources/Pinyin/pinyin.txt).
#include <optional>
#include <string>

namespace engine {

class BuiltinResources {
public:
    static void SetRoot(std::string directory);   // the asset folder's Resources directory
    static const std::string& Root();
    // The whole text, or nothing when there is no such resource (or the path leaves the root).
    static std::optional<std::string> LoadText(const std::string& path);
};

}  // namespace engine
