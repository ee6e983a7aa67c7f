// Cook step "audio": every clip of content/audio/clips (OGG Vorbis, named by its key) goes to
// Audio/<key>.ogg at the address <key>. Each must decode and carry its key as its TITLE, which the
// game shows as the clip's name. The cook log gives each clip's measurements (AudioMeasurement.h).
// Content without an audio folder cooks without sound.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "AudioMeasurement.h"
#include "CookStep.h"

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> ClipFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.is_regular_file() && entry.path().extension() == ".ogg") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

bool CookClip(const fs::path& path, const std::string& relative, AssetFolderWriter& out) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    std::string error;
    const auto clip = engine::AudioClip::DecodeOggVorbis(bytes, error);
    const std::string key = path.stem().string();
    if (!clip) {
        out.Diagnostics().Error(relative, 0, "not a clip the game can play: " + error);
        return false;
    }
    if (clip->Name() != key) {
        out.Diagnostics().Error(relative, 0, "its TITLE is \"" + clip->Name() + "\", not its key \"" + key + "\"");
        return false;
    }
    std::printf("tandle-cook: audio %s: %s\n", key.c_str(), cook::AudioMeasurement::Of(*clip).Describe().c_str());
    return out.WriteAsset({key, key, "Audio/" + key + ".ogg"}, bytes);
}

bool CookAudio(const ContentSet& content, AssetFolderWriter& out) {
    const fs::path folder = fs::path(content.root) / "audio" / "clips";
    bool cooked = true;
    for (const fs::path& path : ClipFiles(folder))
        cooked = CookClip(path, "audio/clips/" + path.filename().string(), out) && cooked;
    return cooked;
}

const CookStep step{50, "audio", CookAudio};

}  // namespace
