/*
 * Loads a content folder into one ContentSet: the level files, then the two category files, then
 * the dictionary. Faults go to the shared diagnostics and reading carries on, so one run can
 * report faults from several sources. A source that fails is simply absent from the result: a
 * level missing from the list, an empty optional, an empty dictionary text. Callers must therefore
 * look at the diagnostics before they rely on the set.
 */
#include "ContentSet.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/RegularFile.h"
#include "engine/text/Utf.h"

namespace fs = std::filesystem;

namespace {

// The dictionary is some 200 KB; one far past that is no dictionary and is refused unread.
constexpr std::uintmax_t MaxDictionaryBytes = std::uintmax_t(16) << 20;

std::vector<std::string> LevelFiles(const std::string& root, CookDiagnostics& diagnostics) {
    std::vector<std::string> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(fs::path(root) / ContentSet::LevelsFolder, error))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back((fs::path(ContentSet::LevelsFolder) / entry.path().filename()).generic_string());
    // A folder that cannot be opened gives an end iterator, so the loop above runs zero times and
    // the cause is left in the error code.
    if (error) diagnostics.Error(ContentSet::LevelsFolder, 0, "cannot list the level folder: " + error.message());
    // Directory order is unspecified; sorting keeps the levels and their errors in the same order
    // from run to run.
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
    engine::RegularFileRead dictionary = engine::ReadRegularFile(fs::path(root) / DictionaryFile, MaxDictionaryBytes);
    if (dictionary.outcome == engine::RegularFileRead::Outcome::Missing) {
        diagnostics.Error(DictionaryFile, 0, "cannot open the pinyin dictionary");
    } else if (!dictionary.Ok()) {
        diagnostics.Error(DictionaryFile, 0, dictionary.error);
    } else {
        // The text is kept beside its parsed form because the dictionary step writes it out
        // unchanged and the phrases step parses it again for the keyboard.
        content.dictionaryText = std::move(dictionary.bytes);
        content.dictionary = ReadingDictionary::Parse(content.dictionaryText);
    }
    return content;
}
