// tandle-cli score: scores one guess against an answer with the shipped pinyin dictionary, the way
// a row of the guess history is scored.
#include <cstdio>
#include <optional>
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
    std::optional<std::string> readings;   // "hao3,jiu3", as given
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
    std::optional<game::ImageLevelData> level;
    try {
        level.emplace(row);
    } catch (const std::invalid_argument& error) {
        std::fprintf(stderr, "tandle-cli score: %s\n", error.what());
        return 2;
    }
    const std::u16string guess = engine::Utf8ToUtf16(options->guess);
    if (static_cast<int>(guess.size()) != level->AnswerLength()) {
        std::fprintf(stderr, "tandle-cli score: the guess has %zu characters, the answer %d\n", guess.size(),
                     level->AnswerLength());
        return 2;
    }

    const auto results = game::PinyinHelper::GetGuessHitResults(guess, level->AnswerWithPinyin());
    if (options->json) std::printf("%s\n", ScoreJson(results).dump().c_str());
    else PrintPlain(results);
    return 0;
}

const CliCommand command{"score", Usage, RunScore};
}  // namespace
