// tandle-cook preview <level id> <out folder> [content dir]: draws the two pictures of one level into
// <out folder>/img_level_<id>_ref.png and _puzzle.png, for a designer to look at. The content folder
// defaults to the source tree's content/.
#include <charconv>
#include <cstdio>
#include <fstream>

#include <fmt/format.h>

#include "CliCommand.h"
#include "LevelPictureCooker.h"
#include "LevelSource.h"
#include "PictureCompositionError.h"

namespace {

namespace fs = std::filesystem;

bool WriteFile(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream in a failed state and makes the write do nothing, so this
    // single test covers both.
    if (!out) {
        fmt::print(stderr, "error: {}: cannot write the file\n", file.string());
        return false;
    }
    fmt::print("{}\n", file.string());
    return true;
}

std::optional<LevelSource> ReadLevel(const std::string& root, int levelId, CookDiagnostics& diagnostics) {
    // The id is padded to five digits, so 7 reads levels/00007.json. A failure comes back as
    // nullopt with nothing printed here; the caller prints the diagnostics.
    auto file = SourceFile::Read(root, fmt::format("levels/{:05}.json", levelId), diagnostics);
    return file ? LevelSource::FromFile(std::move(*file), diagnostics) : std::nullopt;
}

// A level id written whole: digits only, within 32 bits.
bool ParseLevelId(const std::string& text, int& levelId) {
    // from_chars stops at the first character it cannot use, so "12abc" fails the end test and an
    // empty text fails with an error. "99999999999" is out of range for int, and "-5" parses but
    // is turned down by the sign test.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), levelId);
    return error == std::errc() && end == text.data() + text.size() && levelId >= 0;
}

// Returns 2 for wrong usage, 1 when reading, drawing or writing fails, and 0 once both pictures
// are written.
int RunPreview(const std::vector<std::string>& args) {
    int levelId = -1;
    if (args.size() < 2 || args.size() > 3 || !ParseLevelId(args[0], levelId)) {
        std::fprintf(stderr, "usage: tandle-cook preview <level id> <out folder> [content dir]\n");
        return 2;
    }
    const std::string root = args.size() == 3 ? args[2] : TANDLE_SOURCE_DIR "/content";
    CookDiagnostics diagnostics;
    const auto level = ReadLevel(root, levelId, diagnostics);
    if (!level) {
        diagnostics.Print();
        return 1;
    }
    // Both pictures are cooked before the folder is created, so a composition that cannot be drawn
    // leaves no empty folder behind. Errors from the renderer's constructor and from
    // create_directories end up in the same handler.
    try {
        const cook::PictureRenderer renderer(cook::PictureRenderer::DefaultEmojiDirectory());
        const auto pictures = cook::LevelPictureCooker(renderer).Cook(levelId, level->refPicture,
                                                                      level->puzzlePicture, level->source.path);
        const fs::path folder = args[1];
        fs::create_directories(folder);
        // The puzzle picture is not tried when writing the reference picture has failed.
        const bool written = WriteFile(folder / (pictures.refAddress + ".png"), pictures.refPng) &&
                             WriteFile(folder / (pictures.puzzleAddress + ".png"), pictures.puzzlePng);
        return written ? 0 : 1;
    } catch (const std::exception& error) {
        fmt::print(stderr, "error: {}\n", error.what());
        return 1;
    }
}

const CliCommand command{"preview", "preview <level id> <out folder> [content dir]", RunPreview};

}  // namespace
