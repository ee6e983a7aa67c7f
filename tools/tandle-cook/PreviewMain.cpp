// tandle-cook-preview <level id> <out folder> [content folder]: writes the two pictures of one level
// so a designer can look at them.
#include <cstdio>
#include <fstream>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "LevelPictureWriter.h"

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fputs("usage: tandle-cook-preview <level id> <out folder> [content folder]\n", stderr);
        return 2;
    }
    try {
        const int levelId = std::stoi(argv[1]);
        const std::filesystem::path content = argc == 4 ? argv[3] : TANDLE_SOURCE_DIR "/content";
        const std::filesystem::path source = content / "levels" / fmt::format("{:05}.json", levelId);
        std::ifstream in(source);
        if (!in) throw std::runtime_error(fmt::format("{}: cannot be read", source.string()));
        const nlohmann::json level = nlohmann::json::parse(in);
        const cook::PictureRenderer renderer(TANDLE_TWEMOJI_DIR);
        const auto files = cook::LevelPictureWriter(renderer).Write(levelId, level, source.string(), argv[2]);
        fmt::print("{}\n{}\n", files.refFile.string(), files.puzzleFile.string());
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "tandle-cook-preview: {}\n", error.what());
        return 1;
    }
}
