// Cook step "pages": the web pages shipped with the game (content/pages/*.html and their style
// sheets), which the menu's links open when a deployment sets no address of its own, go to
// Resources/Pages/.
// Content without a pages folder cooks without them.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "CookStep.h"

namespace fs = std::filesystem;

namespace {

bool CookPages(const ContentSet& content, AssetFolderWriter& out) {
    std::vector<fs::path> pages;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(fs::path(content.root) / "pages", error))
        if (entry.is_regular_file() && (entry.path().extension() == ".html" || entry.path().extension() == ".css"))
            pages.push_back(entry.path());
    std::sort(pages.begin(), pages.end());
    bool cooked = true;
    for (const fs::path& page : pages) {
        std::ifstream in(page, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        cooked = out.WriteResourceFile("Pages/" + page.filename().string(), bytes) && cooked;
    }
    return cooked;
}

const CookStep step{60, "pages", CookPages};

}  // namespace
