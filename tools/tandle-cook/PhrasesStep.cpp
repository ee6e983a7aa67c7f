// Cook step "phrases": the pinyin keyboard's phrase table (phrases/phrases.txt of the content folder)
// with the game's own words put in, as the built-in text resource "Pinyin/phrases". The step fails when
// some game word cannot be typed as one candidate. A content folder without a table cooks without it:
// the keyboard then offers single characters only.
#include <cstdio>
#include <filesystem>

#include "CookStep.h"
#include "GameWordPhrases.h"
#include "engine/core/RegularFile.h"

namespace {

constexpr const char* PhrasesFile = "phrases/phrases.txt";
constexpr std::uintmax_t MaxPhrasesBytes = 64 << 20;   // the table is about 4 MB

bool CookPhrases(const ContentSet& content, AssetFolderWriter& out) {
    const engine::RegularFileRead read = engine::ReadRegularFile(std::filesystem::path(content.root) / PhrasesFile, MaxPhrasesBytes);
    if (read.outcome == engine::RegularFileRead::Outcome::Missing) return true;
    if (!read.Ok()) {
        out.Diagnostics().Error(PhrasesFile, 0, read.error);
        return false;
    }
    const auto words = GameWordPhrases::Of(content);
    const std::string table = GameWordPhrases::Merge(read.bytes, words);
    const auto problems = GameWordPhrases::Untypable(table, content.dictionaryText, words);
    for (const std::string& problem : problems) std::fprintf(stderr, "error: %s\n", problem.c_str());
    return problems.empty() && out.WriteResource("Pinyin/phrases", table);
}

const CookStep step{35, "phrases", CookPhrases};

}  // namespace
