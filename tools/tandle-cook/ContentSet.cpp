/*
 * Loads a content folder into one in-memory value: the level files first, then the two category
 * files, then the dictionary as raw text and in parsed form. Failures are collected in the shared
 * diagnostics and do not stop the load, so one run can report problems from several files. The
 * caller therefore has to look at the diagnostics before relying on the result.
 */
#include "ContentSet.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/text/Utf.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> LevelFiles(const std::string& root, CookDiagnostics& diagnostics) {
    std::vector<std::string> files;
    std::error_code error;
    // Given an error_code, the iterator of a folder that cannot be opened is an empty range, not
    // an exception, and the error is reported after the loop.
    for (const auto& entry : fs::directory_iterator(fs::path(root) / ContentSet::LevelsFolder, error))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back((fs::path(ContentSet::LevelsFolder) / entry.path().filename()).generic_string());
    if (error) diagnostics.Error(ContentSet::LevelsFolder, 0, "cannot list the level folder: " + error.message());
    // Directory iteration has no specified order; sorting keeps the order of levels, and of their
    // errors, the same between runs.
    std::sort(files.begin(), files.end());
    return files;
}

std::optional<CategorySource> ReadCategory(const std::string& root, const char* path, CookDiagnostics& diagnostics) {
    auto file = SourceFile::Read(root, path, diagnostics);
    return file ? CategorySource::FromFile(std::move(*file), diagnostics) : std::nullopt;
}

}  // namespace

ContentSet ContentSet::Read(const std::string& root, CookDiagnostics& diagnostics) {
    ContentSet content;
    content.root = root;
    for (const auto& path : LevelFiles(root, diagnostics))
        if (auto file = SourceFile::Read(root, path, diagnostics))
            if (auto level = LevelSource::FromFile(std::move(*file), diagnostics)) content.levels.push_back(std::move(*level));
    content.main = ReadCategory(root, MainCategoryFile, diagnostics);
    content.test = ReadCategory(root, TestCategoryFile, diagnostics);
    std::ifstream dictionary(fs::path(root) / DictionaryFile, std::ios::binary);
    if (!dictionary) {
        diagnostics.Error(DictionaryFile, 0, "cannot open the pinyin dictionary");
    } else {
        std::ostringstream text;
        text << dictionary.rdbuf();
        content.dictionaryText = text.str();
        content.dictionary = ReadingDictionary::Parse(content.dictionaryText);
    }
    return content;
}
