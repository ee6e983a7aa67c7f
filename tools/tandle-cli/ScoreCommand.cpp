// tandle-cli score: scores one guess against an answer with the shipped pinyin dictionary, the way
// a row of the guess history is scored.
#include <cstdio>
#include <algorithm>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>

#include "CliCommand.h"
#include "ScoreJson.h"
#include "game/DataTypes/ImageLevelData.h"
#include "game/Utils/PinyinHelper.h"
#include "game/Utils/PinyinTagger.h"
#include "engine/assets/BuiltinResources.h"
#include "engine/core/InstallLayout.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SystemClock.h"
#include "engine/text/Utf.h"

namespace {
constexpr const char* Usage = "score --answer A [--readings r1,r2,...] --guess G [--json] [--asset-dir DIR]";

struct ScoreOptions {
    std::string answer;
    std::optional<std::string> readings;  // "hao3,jiu3", as given
    std::string guess;
    bool json = false;
    std::string assetDir =
        engine::InstallLayout::Find(TANDLE_INSTALLED_ASSET_DIR, TANDLE_DEFAULT_ASSET_DIR, "catalogue.json");
};

std::vector<std::string> SplitAtCommas(const std::string& text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (auto comma = text.find(','); comma != std::string::npos; comma = text.find(',', start)) {
        pieces.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

// The options, or nothing after printing what is wrong.
std::optional<ScoreOptions> ParseOptions(const std::vector<std::string>& args) {
    ScoreOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        if (name == "--json") {
            options.json = true;
            continue;
        }
        std::string* value = name == "--answer"      ? &options.answer
                             : name == "--guess"     ? &options.guess
                             : name == "--asset-dir" ? &options.assetDir
                             : name == "--readings"  ? &options.readings.emplace()
                                                     : nullptr;
        if (!value) {
            std::fprintf(stderr, "tandle-cli score: unknown option '%s'\nusage: tandle-cli %s\n", name.c_str(), Usage);
            return std::nullopt;
        }
        if (i + 1 >= args.size()) {
            std::fprintf(stderr, "tandle-cli score: %s needs a value\nusage: tandle-cli %s\n", name.c_str(), Usage);
            return std::nullopt;
        }
        *value = args[++i];
    }
    if (options.answer.empty() || options.guess.empty()) {
        std::fprintf(stderr, "tandle-cli score: --answer and --guess are required\nusage: tandle-cli %s\n", Usage);
        return std::nullopt;
    }
    return options;
}

// A character outside the Basic Multilingual Plane is two UTF-16 code units; the rules count code units
// as written and play never types such a character, so a guess or answer holding one is refused.
std::string CheckInsideBmp(const char* what, const std::u16string& text) {
    for (const char16_t unit : text)
        if (unit >= 0xD800 && unit <= 0xDFFF)
            return std::string(what) + " holds a character outside the Basic Multilingual Plane (such as an emoji)";
    return "";
}

// Letters without the tone digit, ü written v, as the dictionary's readings are compared.
std::u16string SyllableOf(std::u16string_view reading) {
    std::u16string letters(reading);
    if (!letters.empty() && letters.back() >= u'1' && letters.back() <= u'5') letters.pop_back();
    for (char16_t& c : letters)
        if (c == u'\u00FC') c = u'v';
    return letters;
}

// Every syllable some character of the dictionary is read with.
std::set<std::u16string> KnownSyllables() {
    std::set<std::u16string> syllables;
    for (char32_t c = 0; c <= 0xFFFF; ++c)
        for (const auto& reading : game::PinyinTagger::Instance()->GetPinyin(static_cast<char16_t>(c)))
            syllables.insert(SyllableOf(reading->Written()));
    return syllables;
}

// Empty when every reading is letters a-z or ü (v) with an optional tone digit 1-5, of a syllable the
// dictionary knows; else what is wrong with the first that is not. Empty pieces are left out.
std::string CheckReadings(const std::vector<std::string>& readings) {
    const auto known = KnownSyllables();
    for (const std::string& text : readings) {
        if (text.empty()) continue;
        const std::u16string reading = engine::Utf8ToUtf16(text);
        const std::u16string letters = SyllableOf(reading);
        const bool wellFormed = !letters.empty() && std::all_of(letters.begin(), letters.end(), [](char16_t c) {
            return c >= u'a' && c <= u'z';
        });
        if (!wellFormed) return "--readings: '" + text + "' is not letters a-z or ü with an optional tone digit 1-5";
        if (!known.contains(letters)) return "--readings: '" + text + "' is not a syllable of the dictionary";
    }
    return "";
}

const char* VerdictName(game::GuessResult result) {
    switch (result) {
    case game::GuessResult::Wrong: return "Wrong";
    case game::GuessResult::Exist: return "Exist";
    case game::GuessResult::Correct: return "Correct";
    }
    return "?";
}

// Letters as stored followed by the tone digit; "" for an empty reading.
std::string Written(const game::Pinyin& reading) { return engine::Utf16ToUtf8(reading.Written()); }

void PrintPlain(const std::vector<game::CharacterHitResult>& results) {
    for (const auto& result : results) {
        const std::string reading = Written(*result.Pinyin);
        std::printf("%s %-7s char %-7s pinyin %-7s tone %s\n",
                    engine::Utf16ToUtf8(std::u16string(1, result.Character)).c_str(),
                    reading.empty() ? "-" : reading.c_str(), VerdictName(result.CharHitResult),
                    VerdictName(result.PinyinHitResult), VerdictName(result.ToneHitResult()));
    }
}

int RunScore(const std::vector<std::string>& args) {
    const auto options = ParseOptions(args);
    if (!options) return 2;

    engine::Log::SetStderrEnabled(false);
    engine::SystemClock clock;
    engine::Runtime runtime(clock);
    engine::BuiltinResources::SetRoot(options->assetDir + "/Resources");
    game::PinyinTagger::Instance()->Init();
    if (!game::PinyinTagger::Instance()->IsReady()) {
        std::fprintf(stderr, "tandle-cli score: cannot read the pinyin dictionary %s/Resources/%s.txt\n",
                     options->assetDir.c_str(), game::PinyinTagger::PinyinDataPath);
        return 1;
    }

    game::cfg::ImageLevel row;
    row.Answer = options->answer;
    if (options->readings) row.Pinyin = SplitAtCommas(*options->readings);
    const std::u16string guess = engine::Utf8ToUtf16(options->guess);
    for (const std::string& wrong : {CheckInsideBmp("--answer", engine::Utf8ToUtf16(options->answer)),
                                     CheckInsideBmp("--guess", guess), CheckReadings(row.Pinyin)}) {
        if (wrong.empty()) continue;
        std::fprintf(stderr, "tandle-cli score: %s\nusage: tandle-cli %s\n", wrong.c_str(), Usage);
        return 2;
    }
    std::optional<game::ImageLevelData> level;
    try {
        level.emplace(row);
    } catch (const std::invalid_argument& error) {
        std::fprintf(stderr, "tandle-cli score: %s\n", error.what());
        return 2;
    }
    if (static_cast<int>(guess.size()) != level->AnswerLength()) {
        std::fprintf(stderr, "tandle-cli score: the guess has %zu characters, the answer %d\n", guess.size(),
                     level->AnswerLength());
        return 2;
    }

    const auto results = game::PinyinHelper::Judge(guess, level->AnswerWithPinyin()).Characters;
    if (options->json) std::printf("%s\n", ScoreJson(results).dump().c_str());
    else PrintPlain(results);
    return 0;
}

const CliCommand command{"score", Usage, RunScore};
}  // namespace
