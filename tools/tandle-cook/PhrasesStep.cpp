// Cook step "phrases": the pinyin keyboard's phrase table (phrases/phrases.txt of the content folder)
// as the built-in text resource "Pinyin/phrases". A content folder without one cooks without it: the
// keyboard then offers single characters only.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "CookStep.h"

namespace {

constexpr const char* PhrasesFile = "phrases/phrases.txt";

bool CookPhrases(const ContentSet& content, AssetFolderWriter& out) {
    std::ifstream in(std::filesystem::path(content.root) / PhrasesFile, std::ios::binary);
    if (!in) return true;
    std::stringstream text;
    text << in.rdbuf();
    return out.WriteResource("Pinyin/phrases", text.str());
}

const CookStep step{35, "phrases", CookPhrases};

}  // namespace
