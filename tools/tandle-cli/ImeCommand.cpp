// tandle-cli ime: the pinyin keyboard's candidates for some typed letters, page by page, built by the
// same composer, dictionary and phrase table as the on-screen keyboard (its pages of six, as without a
// bar to fit). Each --pick N takes the N-th candidate (from 1) of the first page, as a tap would.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "CliCommand.h"
#include "game/Utils/PinyinTagger.h"
#include "engine/assets/BuiltinResources.h"
#include "engine/core/InstallLayout.h"
#include "engine/core/Log.h"
#include "engine/pinyin/PhraseTable.h"
#include "engine/pinyin/PinyinCandidates.h"
#include "engine/pinyin/PinyinComposer.h"
#include "engine/ui/InputField.h"  // completes what the keyboard holds references to
#include "engine/ui/PinyinKeyboard.h"

namespace {
constexpr const char* Usage = "ime LETTERS [--pick N]... [--pages N] [--json] [--asset-dir DIR]";

struct ImeOptions {
    std::string letters;
    std::vector<std::size_t> picks;  // from 1
    std::size_t pages = 1;
    bool json = false;
    // A default member initialiser, so the lookup runs whenever an ImeOptions is made, before an
    // --asset-dir can replace the result.
    std::string assetDir =
        engine::InstallLayout::Find(TANDLE_INSTALLED_ASSET_DIR, TANDLE_DEFAULT_ASSET_DIR, "catalogue.json");
};

// Digits only, so signs, spaces and fractions are refused. The limit of six digits keeps
// std::stoul from overflowing: "007" gives 7, while "0", "" and "1000000" give nothing.
std::optional<std::size_t> PositiveNumber(const std::string& text) {
    if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    const std::size_t n = std::stoul(text);
    return n > 0 ? std::optional(n) : std::nullopt;
}

// Returns the exit code for bad usage so that callers can write return Refuse(...). RunIme also
// uses it for keys and picks that turn out to be impossible after parsing.
int Refuse(const std::string& why) {
    std::fprintf(stderr, "tandle-cli ime: %s\nusage: tandle-cli %s\n", why.c_str(), Usage);
    return 2;
}

// Goes through the arguments once. Each --pick is added in the order given, while a later --pages
// or --asset-dir replaces an earlier one. The error returns use the comma operator: the message is
// stored first, then nullopt is returned.
std::optional<ImeOptions> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    ImeOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        if (name == "--json") {
            options.json = true;
            continue;
        }
        if (!name.starts_with("--")) {
            if (!options.letters.empty()) return error = "one input only ('" + name + "' too)", std::nullopt;
            options.letters = name;
            continue;
        }
        // Unknown names are refused before a value is looked for, so a mistyped last option is
        // called unknown and not short of a value.
        if (name != "--pick" && name != "--pages" && name != "--asset-dir") return error = "unknown option '" + name + "'", std::nullopt;
        if (i + 1 >= args.size()) return error = name + " needs a value", std::nullopt;
        const std::string& value = args[++i];
        if (name == "--asset-dir") {
            options.assetDir = value;
            continue;
        }
        const auto n = PositiveNumber(value);
        if (!n) return error = name + " needs a whole number from 1, not '" + value + "'", std::nullopt;
        if (name == "--pick") options.picks.push_back(*n);
        else options.pages = *n;
    }
    if (options.letters.empty()) return error = "the letters to type are required", std::nullopt;
    return options;
}

// Collects up to count pages and then goes back to the first, so the caller's composer does not
// stay on a later page. Asking for 3 pages when there are 2 gives 2, and a composer with nothing
// left to compose gives an empty array.
nlohmann::json Pages(engine::PinyinComposer& composer, std::size_t count) {
    nlohmann::json pages = nlohmann::json::array();
    for (std::size_t i = 0; i < count && composer.IsComposing(); ++i) {
        pages.push_back(composer.PageCandidates());
        if (!composer.HasNextPage()) break;
        // This also runs after the last page asked for: with a count of 1 the composer already
        // stands on page 2 when the loop ends. The rewind below undoes that.
        composer.NextPage();
    }
    while (composer.HasPreviousPage()) composer.PreviousPage();
    return pages;
}

// Prints from the same JSON object that --json dumps, so the two forms cannot disagree. Places
// start again at 1 on each page, so only those of page 1 are numbers --pick can take.
void PrintPlain(const nlohmann::json& result) {
    std::printf("picked: %s\n", result["picked"].get<std::string>().c_str());
    std::printf("composing: %s\n", result["composing"].get<std::string>().c_str());
    int page = 1;
    for (const auto& candidates : result["pages"]) {
        std::printf("page %d:", page++);
        int place = 1;
        for (const auto& text : candidates) std::printf(" %d %s", place++, text.get<std::string>().c_str());
        std::printf("\n");
    }
}

// The whole UTF-8 character whose first byte is at `at` (a refused key is named as the player typed it).
std::string CharacterAt(const std::string& text, std::size_t at) {
    // UTF-8 continuation bytes have the form 10xxxxxx, which the mask 0xC0 reduces to 0x80. For 中,
    // bytes E4 B8 AD, end moves from 1 to 3 and the three bytes are returned together.
    std::size_t end = at + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    return text.substr(at, end - at);
}

constexpr std::string_view Umlaut = "ü";

int RunIme(const std::vector<std::string>& args) {
    std::string error;
    const auto options = ParseOptions(args, error);
    if (!options) return Refuse(error);

    engine::Log::SetStderrEnabled(false);
    // The resource root and both shared sources are set before the first call of Shared() below,
    // since they say where the shared data comes from.
    engine::BuiltinResources::SetRoot(options->assetDir + "/Resources");
    engine::PinyinCandidates::SetSharedSource(game::PinyinTagger::PinyinDataPath);
    engine::PhraseTable::SetSharedSource("Pinyin/phrases");
    const auto& dictionary = engine::PinyinCandidates::Shared();
    // A dictionary without syllables is taken as one that could not be read. The exit code is 1,
    // not 2, because the command line itself was well formed.
    if (dictionary.SyllableCount() == 0) {
        std::fprintf(stderr, "tandle-cli ime: cannot read the pinyin dictionary under %s/Resources\n", options->assetDir.c_str());
        return 1;
    }
    engine::PinyinComposer composer(dictionary, engine::PinyinKeyboard::PageSize, &engine::PhraseTable::Shared());
    const std::string& letters = options->letters;
    for (std::size_t at = 0; at < letters.size(); ++at) {
        // The keyboard's ü key types v.
        const bool umlaut = letters.compare(at, Umlaut.size(), Umlaut) == 0;
        if (!composer.AddKey(umlaut ? 'v' : letters[at]))
            return Refuse("'" + letters + "' cannot be typed: the keyboard refuses '" + CharacterAt(letters, at) + "'");
        // ü takes two bytes in UTF-8, so one more is skipped here and the loop skips the other. In
        // "lü" the match is at 1, at becomes 2, and the loop ends at 3.
        if (umlaut) at += Umlaut.size() - 1;
    }
    std::string picked;
    // Picks are applied in turn, each to the candidates the one before has left. n - 1 cannot wrap
    // round, because PositiveNumber refuses 0.
    for (const std::size_t n : options->picks) {
        const auto text = composer.Pick(n - 1);
        if (!text) return Refuse("--pick " + std::to_string(n) + ": the first page has no such candidate");
        picked += *text;
    }
    // Composing and pages describe what is left after all the picks; if nothing is left to
    // compose, pages is an empty array.
    const nlohmann::json result{{"picked", picked}, {"composing", composer.Display()}, {"pages", Pages(composer, options->pages)}};
    if (options->json) std::printf("%s\n", result.dump().c_str());
    else PrintPlain(result);
    return 0;
}

const CliCommand command{"ime", Usage, RunIme};
}  // namespace
