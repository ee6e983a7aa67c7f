// tandle-cook sheet <content dir> <out folder> [first id [last id]]: draws contact sheets of the levels
// (all of them, or those with ids in the range), in id order, ContactSheet::PerPage a page, into
// <out folder>/sheet_<first id>-<last id>.png, for reviewing levels by eye. A level whose pictures
// cannot be drawn is reported and left out; the exit code is then 1.
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <fmt/format.h>

#include "CliCommand.h"
#include "ContactSheet.h"
#include "ContentSet.h"
#include "LevelPictureCooker.h"
#include "PictureCompositionError.h"

namespace {

namespace fs = std::filesystem;

// Accepts the text only when from_chars consumes it to the end. "12a" stops at the 'a' and fails,
// "-5" parses but fails the sign check, and empty or overflowing text sets the error code.
bool ParseId(const std::string& text, std::int64_t& id) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    return error == std::errc() && end == text.data() + text.size() && id >= 0;
}

// Joins the readings with single spaces, so "ni3" and "hao3" give "ni3 hao3"; no readings give an
// empty string.
std::string Readings(const LevelSource& level) {
    std::string text;
    for (const auto& reading : level.readings) text += (text.empty() ? "" : " ") + reading;
    return text;
}

// Both pictures must parse before an entry exists, so one bad picture drops the whole level. Only
// composition errors are turned into a diagnostic here; other exceptions reach the handler in
// RunSheet and end the run.
std::optional<cook::ContactSheetEntry> Entry(const LevelSource& level, CookDiagnostics& diagnostics) {
    try {
        return cook::ContactSheetEntry{
            fmt::format("{}  {}  {}  [{}]", level.id, level.answer, Readings(level), level.type),
            fmt::format("{} · {}", level.refWord, level.explanation),
            cook::PictureComposition::FromJson(level.refPicture, level.source.path, cook::LevelPictureCooker::RefField),
            cook::PictureComposition::FromJson(level.puzzlePicture, level.source.path, cook::LevelPictureCooker::PuzzleField)};
    } catch (const cook::PictureCompositionError& error) {
        diagnostics.Error(level.source.path, 0, error.Field() + ": " + error.Problem());
        return std::nullopt;
    }
}

bool WritePage(const cook::ContactSheet& sheet, const fs::path& folder, std::int64_t first, std::int64_t last,
               const std::vector<cook::ContactSheetEntry>& entries) {
    // Ids are padded to five digits so that file names sort in id order: 7 and 42 give
    // sheet_00007-00042.png. Longer ids keep all their digits.
    const fs::path file = folder / fmt::format("sheet_{:05}-{:05}.png", first, last);
    const auto png = sheet.PagePng(entries);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // A failed open leaves the stream in a failed state and makes the write do nothing, so this
    // check covers the open too.
    if (!out) {
        fmt::print(stderr, "error: {}: cannot write the file\n", file.string());
        return false;
    }
    fmt::print("{}\n", file.string());
    return true;
}

int RunSheet(const std::vector<std::string>& args) {
    std::int64_t from = 0, to = INT32_MAX;
    // The count is checked first, so the later tests never index past the end of args. Both bounds
    // are inclusive, and an id not given keeps its default.
    if (args.size() < 2 || args.size() > 4 || (args.size() > 2 && !ParseId(args[2], from)) ||
        (args.size() > 3 && !ParseId(args[3], to))) {
        std::fprintf(stderr, "usage: tandle-cook sheet <content dir> <out folder> [first id [last id]]\n");
        return 2;
    }
    CookDiagnostics diagnostics;
    // The same diagnostics object collects errors from here and from Entry, so either source makes
    // the exit code 1 even when the pages are written.
    const ContentSet content = ContentSet::Read(args[0], diagnostics);
    try {
        const cook::PictureRenderer renderer(TANDLE_TWEMOJI_DIR);
        const cook::ContactSheet sheet(renderer);
        fs::create_directories(args[1]);
        std::vector<cook::ContactSheetEntry> page;
        std::int64_t pageFirst = -1, pageLast = -1;
        bool written = true;
        for (const LevelSource& level : content.levels) {
            if (level.id < from || level.id > to) continue;
            auto entry = Entry(level, diagnostics);
            if (!entry) continue;
            // Set only once a level has an entry, so the file name shows levels really on the
            // page: if 1 fails and 2 and 3 succeed, the page is named 2 to 3.
            if (page.empty()) pageFirst = level.id;
            pageLast = level.id;
            page.push_back(std::move(*entry));
            if (page.size() == cook::ContactSheet::PerPage) {
                // WritePage stands before the && so that a page is still written after an earlier
                // one failed.
                written = WritePage(sheet, args[1], pageFirst, pageLast, page) && written;
                page.clear();
            }
        }
        // The last page is usually not full and is written here; with no entries left, no file is
        // made.
        if (!page.empty()) written = WritePage(sheet, args[1], pageFirst, pageLast, page) && written;
        diagnostics.Print();
        return written && !diagnostics.HasErrors() ? 0 : 1;
    } catch (const std::exception& error) {
        // Prints what was collected before the exception, which would otherwise be lost.
        diagnostics.Print();
        fmt::print(stderr, "error: {}\n", error.what());
        return 1;
    }
}

const CliCommand command{"sheet", "sheet <content dir> <out folder> [first id [last id]]", RunSheet};

}  // namespace
