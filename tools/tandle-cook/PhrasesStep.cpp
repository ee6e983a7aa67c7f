// Cook step "phrases": the pinyin keyboard's phrase table (phrases/phrases.txt of the content folder)
// with the game's own words put in, as the built-in text resource "Pinyin/phrases". The step fails when
// some game word cannot be typed as one candidate. A content folder without a table cooks without it:
// the keyboard then offers single characters only.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "CookStep.h"
#include "GameWordPhrases.h"

namespace {

constexpr const char* PhrasesFile = "phrases/phrases.txt";

bool CookPhrases(const ContentSet& content, AssetFolderWriter& out) {
    std::ifstream in(std::filesystem::path(content.root) / PhrasesFile, std::ios::binary);
    if (!in) return true;
    std::stringstream text;
    text << in.rdbuf();
    const auto words = GameWordPhrases::Of(content);
    const std::string table = GameWordPhrases::Merge(text.str(), words);
    const auto problems = GameWordPhrases::Untypable(table, content.dictionaryText, words);
    for (const std::string& problem : problems) std::fprintf(stderr, "error: %s\n", problem.c_str());
    return problems.empty() && out.WriteResource("Pinyin/phrases", table);
}

const CookStep step{35, "phrases", CookPhrases};

}  // namespace
