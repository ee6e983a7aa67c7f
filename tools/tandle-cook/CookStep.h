#pragma once
// CookStep: one step of `tandle-cook cook`, run in order after the content has passed its checks.
// Each step is a file that registers itself:
//   static const CookStep step{10, "tables", CookTables};
// Steps: 10 tables, 20 categories, 30 dictionary, 35 phrases, 40 pictures (each level's two compositions as PNG
// at the level's picture addresses), 50 audio (the music and effect clips at their keys).
#include <functional>
#include <string>
#include <vector>

#include "AssetFolderWriter.h"
#include "ContentSet.h"

struct CookStep {
    using Runner = std::function<bool(const ContentSet& content, AssetFolderWriter& out)>;
    CookStep(int place, std::string stepName, Runner runner);

    int order;
    std::string name;
    Runner run;

    static std::vector<const CookStep*> InOrder();
};
