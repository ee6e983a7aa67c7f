// tandle-cook puns [--top N] [expression ...]: proposes puns for new levels. For each expression given
// (or, without one, the N heaviest four-character words of the phrase table, its idioms, set phrases
// and greetings, that no level has as its answer yet), lists the emoji whose Chinese names sound like
// part of it, best first, each with its syllable match and what the content already uses: the same
// pun in a level, the name as a level's reference word. Reads the source tree's content/.
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <set>

#include <fmt/format.h>

#include "CliCommand.h"
#include "ContentReview.h"
#include "PunFinder.h"
#include "engine/core/RegularFile.h"
#include "engine/text/Utf.h"

namespace {

constexpr std::size_t ProposalsPerMatch = 6;
constexpr std::size_t ExpressionLength = 4;   // characters: the idioms, set phrases and greetings

std::string Utf8(std::u16string_view text) { return engine::Utf16ToUtf8(std::u16string(text)); }

std::string Joined(const std::vector<std::string>& items, std::string_view separator = " ") {
    std::string text;
    for (const auto& item : items) text += (text.empty() ? "" : std::string(separator)) + item;
    return text;
}

class PunReport {
public:
    explicit PunReport(const ContentSet& content) : puns_(ContentReview::PunsInUse(content)) {
        for (const auto& level : content.levels) {
            refWords_.emplace(level.refWord, level.id);
            answers_.emplace(engine::Utf8ToUtf16(level.answer), level.id);
        }
    }

    bool IsAnswer(const PunFinder::Word& word) const { return answers_.contains(word.text); }

    void Print(const PunFinder& finder, const PunFinder::Word& expression) const {
        fmt::print("{}  {}  (weight {}){}\n", Utf8(expression.text), Joined(expression.readings), expression.weight,
                   IsAnswer(expression) ? fmt::format("  [answer of level {}]", answers_.at(expression.text)) : "");
        // The best few of each kind of match, so a near sound is not crowded out by exact ones.
        std::map<PunFinder::Match, std::size_t> shown;
        const auto proposals = finder.Propose(expression);
        for (const auto& proposal : proposals)
            if (shown[proposal.match]++ < ProposalsPerMatch) PrintProposal(proposal, expression);
        if (proposals.empty()) fmt::print("  (no emoji name sounds like it)\n");
    }

private:
    void PrintProposal(const PunFinder::Proposal& proposal, const PunFinder::Word& expression) const {
        std::vector<std::string> puns, sounds, used;
        for (const auto& [from, to] : proposal.puns) {
            puns.push_back(Utf8(std::u16string(1, from)) + "→" + Utf8(std::u16string(1, to)));
            if (const auto level = puns_.find({from, to}); level != puns_.end())
                used.push_back(fmt::format("{} in level {}", puns.back(), level->second));
        }
        for (std::size_t i = 0; i < proposal.length; ++i)
            sounds.push_back(proposal.name->readings[proposal.nameAt + i] + "~" + expression.readings[proposal.expressionAt + i]);
        const std::string name = Utf8(proposal.name->text);
        if (const auto level = refWords_.find(name); level != refWords_.end())
            used.push_back(fmt::format("ref_word of level {}", level->second));
        fmt::print("  {} {}  {}  {}  {}{}\n", proposal.emoji, name, Joined(puns, ","), Joined(sounds), PunFinder::Describe(proposal.match),
                   used.empty() ? "" : "  [used: " + Joined(used, "; ") + "]");
    }

    std::map<std::pair<char16_t, char16_t>, std::int64_t> puns_;
    std::multimap<std::string, std::int64_t> refWords_;
    std::map<std::u16string, std::int64_t> answers_;
};

// The phrase table, read as a regular file of a bounded size; empty (with the reason) when it cannot be.
std::string ReadPhrases(const std::filesystem::path& path, CookDiagnostics& diagnostics) {
    const engine::RegularFileRead read = engine::ReadRegularFile(path, 64 << 20);
    if (!read.Ok()) diagnostics.Error("phrases/phrases.txt", 0, "cannot read the phrase table: " + read.error);
    return read.bytes;
}

int RunPuns(const std::vector<std::string>& args) {
    std::size_t top = 40;
    std::vector<std::string> expressions;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--top") {
            expressions.push_back(args[i]);
            continue;
        }
        const std::string value = i + 1 < args.size() ? args[++i] : "";
        if (std::from_chars(value.data(), value.data() + value.size(), top).ec != std::errc{} || top == 0) {
            std::fprintf(stderr, "usage: tandle-cook puns [--top N] [expression ...]\n");
            return 2;
        }
    }
    const std::string root = TANDLE_SOURCE_DIR "/content";
    CookDiagnostics diagnostics;
    const ContentSet content = ContentSet::Read(root, diagnostics);
    const EmojiNames names = EmojiNames::Shipped(diagnostics);
    const std::string phrases = ReadPhrases(std::filesystem::path(root) / "phrases/phrases.txt", diagnostics);
    if (diagnostics.HasErrors()) {
        diagnostics.Print();
        return 1;
    }
    const PunFinder finder(phrases, content.dictionary, names);
    const PunReport report(content);
    int status = 0;
    for (const auto& text : expressions) {
        if (const auto word = finder.Lookup(text)) {
            report.Print(finder, *word);
        } else {
            std::fprintf(stderr, "error: %s: a character has no reading\n", text.c_str());
            status = 1;
        }
    }
    if (!expressions.empty()) return status;
    std::size_t shown = 0;
    for (const auto& word : finder.Expressions(ExpressionLength)) {
        if (shown == top) break;
        if (report.IsAnswer(word)) continue;
        report.Print(finder, word);
        ++shown;
    }
    return 0;
}

const CliCommand command{"puns", "puns [--top N] [expression ...]", RunPuns};

}  // namespace
