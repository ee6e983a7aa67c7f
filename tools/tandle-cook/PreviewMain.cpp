// tandle-cook-preview <level id> <out folder> [content folder]: writes the two pictures of one level
// so a designer can look at them.
#include <cstdio>
#include <fstream>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "LevelPictureCooker.h"

namespace {

void WriteFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open already leaves the stream in a failed state and write() then does nothing, so
    // this one test covers opening too.
    if (!out) throw std::runtime_error(fmt::format("{}: cannot be written", file.string()));
    fmt::print("{}\n", file.string());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fputs("usage: tandle-cook-preview <level id> <out folder> [content folder]\n", stderr);
        return 2;
    }
    try {
        // stoi throws when the text does not start with a number or the number does not fit an
        // int; the handler below turns that into exit code 1, while a wrong argument count gives
        // 2.
        const int levelId = std::stoi(argv[1]);
        const std::filesystem::path content = argc == 4 ? argv[3] : TANDLE_SOURCE_DIR "/content";
        // The id is padded to five digits, so 7 reads levels/00007.json.
        const std::filesystem::path source = content / "levels" / fmt::format("{:05}.json", levelId);
        std::ifstream in(source);
        if (!in) throw std::runtime_error(fmt::format("{}: cannot be read", source.string()));
        const nlohmann::json level = nlohmann::json::parse(in);
        const cook::PictureRenderer renderer(TANDLE_TWEMOJI_DIR);
        // An absent picture field is passed on as a JSON null instead of failing at this lookup.
        const auto pictures = cook::LevelPictureCooker(renderer).Cook(
            levelId, level.value(cook::LevelPictureCooker::RefField, nlohmann::json()),
            level.value(cook::LevelPictureCooker::PuzzleField, nlohmann::json()), source.string());
        const std::filesystem::path folder = argv[2];
        // The folder is created only after both pictures are drawn, so a level that fails to parse
        // or draw leaves no output behind.
        std::filesystem::create_directories(folder);
        WriteFile(folder / (pictures.refAddress + ".png"), pictures.refPng);
        WriteFile(folder / (pictures.puzzleAddress + ".png"), pictures.puzzlePng);
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "tandle-cook-preview: {}\n", error.what());
        return 1;
    }
}
