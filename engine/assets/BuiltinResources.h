#pragma once
// BuiltinResources: text assets shipped inside the asset folder's "Resources" directory, loaded
// synchronously by path without extension ("Pinyin/pinyin" -> Resources/Pinyin/pinyin.txt).
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

class BuiltinResources {
public:
    // The largest text resource read (the pinyin dictionary is about 200 KiB).
    static constexpr std::uintmax_t MaxTextBytes = std::uintmax_t(8) << 20;

    static void SetRoot(std::string directory);  // the asset folder's Resources directory
    static const std::string& Root();
    // The whole text, or nothing when there is no such resource (or the path leaves the root); one
    // that is there but cannot be read (no regular file, past the cap) also logs an error line.
    static std::optional<std::string> LoadText(const std::string& path);
};

}  // namespace engine
