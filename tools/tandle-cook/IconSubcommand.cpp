// tandle-cook icon <icon file> <out folder>: draws the desktop icon, a picture composition like the
// level pictures' on a square with rounded corners, at every size of the desktop's icon theme, into
// <out folder>/<n>x<n>/apps/tandle.png.
#include <array>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>

#include <fmt/format.h>

#include "CliCommand.h"
#include "PictureComposition.h"
#include "PictureCompositionError.h"
#include "PictureRenderer.h"
#include "SourceFile.h"

namespace {

namespace fs = std::filesystem;

// The sizes desktops look for in the hicolor theme, from menus and panels up to large launchers.
constexpr std::array IconSizes{16, 22, 24, 32, 48, 64, 128, 256, 512};
constexpr double CornerRadius = 0.18;

bool WriteIcon(const fs::path& file, const std::vector<std::uint8_t>& png) {
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (error || !out) {
        fmt::print(stderr, "error: {}: cannot write the file\n", file.string());
        return false;
    }
    return true;
}

int RunIcon(const std::vector<std::string>& args) {
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: tandle-cook icon <icon file> <out folder>\n");
        return 2;
    }
    const fs::path source = args[0];
    CookDiagnostics diagnostics;
    const auto file = SourceFile::Read("", source.string(), diagnostics);
    if (!file) {
        diagnostics.Print();
        return 1;
    }
    try {
        const auto icon = cook::PictureComposition::FromJson(file->json, source.string(), "icon");
        const cook::PictureRenderer renderer(cook::PictureRenderer::DefaultEmojiDirectory());
        for (const int size : IconSizes) {
            const fs::path out = fs::path(args[1]) / fmt::format("{0}x{0}", size) / "apps" / "tandle.png";
            if (!WriteIcon(out, renderer.EncodePng(icon, {size, size, CornerRadius}))) return 1;
        }
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "error: {}\n", error.what());
        return 1;
    }
}

const CliCommand command{"icon", "icon <icon file> <out folder>", RunIcon};

}  // namespace
