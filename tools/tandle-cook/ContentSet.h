#pragma once
// ContentSet: everything read from a content folder, for the checks and the cook steps.
#include <optional>
#include <string>
#include <vector>

#include "CategorySource.h"
#include "CookDiagnostics.h"
#include "LevelSource.h"
#include "ReadingDictionary.h"

struct ContentSet {
    std::string root;
    std::vector<LevelSource> levels;  // in file-name order
    std::optional<CategorySource> main;
    std::optional<CategorySource> test;
    std::string dictionaryText;
    ReadingDictionary dictionary;

    static constexpr const char* LevelsFolder = "levels";
    static constexpr const char* MainCategoryFile = "categories/main.json";
    static constexpr const char* TestCategoryFile = "categories/test.json";
    static constexpr const char* DictionaryFile = "dictionary/pinyin.txt";

    // Reads every source of the folder; what cannot be read is reported and left out.
    static ContentSet Read(const std::string& root, CookDiagnostics& diagnostics);
};
