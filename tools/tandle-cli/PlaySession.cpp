/*
 * Runs the game's scenes and managers without a screen and turns each play step into a JSON
 * outcome. The constructor sets up the resources and brings the game to its menu; Run then clears
 * the captured log, passes the step to the game, runs a few frames on the fake clock and has the
 * resulting state described. The frames must come before the description, because scene switches
 * finish only within them. The managers are reached through their shared instances, so the session
 * holds no level state of its own. Values are expected to have been checked before they get here.
 */
#include "PlaySession.h"

#include <charconv>

#include "ScoreJson.h"
#include "game/DataTypes/ImageLevelCategory.h"
#include "game/DataTypes/ImageLevelData.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/GamePlayManager.h"
#include "game/Managers/ImageLevelManager.h"
#include "game/Managers/LubanManager.h"
#include "game/Managers/PanelManager.h"
#include "game/Scenes/GameScenes.h"
#include "game/UI/Panels/WaitingNextPanel.h"
#include "engine/assets/BuiltinResources.h"
#include "engine/core/SceneManager.h"
#include "engine/pinyin/PhraseTable.h"
#include "engine/text/Utf.h"

namespace {

constexpr int AssetWorkers = 2;
constexpr int FramesPerStep = 2;  // a scene switch happens at the end of a frame; the new scene starts in the next

// The switch has no default, so a compiler can warn when a GameState is added without a name here.
const char* StateName(game::GameState state) {
    switch (state) {
    case game::GameState::Playing: return "Playing";
    case game::GameState::Failed: return "Failed";
    case game::GameState::Revealed: return "Revealed";
    case game::GameState::Win: return "Win";
    }
    return "?";
}

// Anything but good and normal counts as Bad; CheckValue has already refused other words.
game::LevelRating RatingOf(const std::string& name) {
    if (name == "good") return game::LevelRating::Good;
    if (name == "normal") return game::LevelRating::Normal;
    return game::LevelRating::Bad;
}

// Two whole numbers written "a:b".
bool ParsePair(const std::string& text, int& first, int& second) {
    const auto colon = text.find(':');
    if (colon == std::string::npos) return false;
    const char* end = text.data() + text.size();
    // Each part must be used up to its end, so "3:", ":4" and "1:2x" all fail. The outputs may
    // already have been changed when false is returned.
    auto [afterFirst, e1] = std::from_chars(text.data(), text.data() + colon, first);
    auto [afterSecond, e2] = std::from_chars(text.data() + colon + 1, end, second);
    return e1 == std::errc() && e2 == std::errc() && afterFirst == text.data() + colon && afterSecond == end;
}

}  // namespace

// The order matters: the resource root and phrase source are set before the game starts, and the
// scenes are registered before one is loaded by name.
PlaySession::PlaySession(const std::string& assetDir) {
    engine::BuiltinResources::SetRoot(assetDir + "/Resources");
    engine::PhraseTable::SetSharedSource("Pinyin/phrases");  // as the game: a guessed word's readings
    assets_ = std::make_unique<engine::AssetStore>(assetDir, AssetWorkers);
    game::GameScenes::Register();
    engine::SceneManager::LoadScene(game::GameManager::MenuSceneName);
    game::GameManager::Instance();
    // The switch to the menu happens at the end of the first frame and the menu starts in the
    // second, so the start-up messages are gathered after both.
    Frames(FramesPerStep);
    // Copied now, because every Run begins by clearing the log.
    startupMessages_ = Messages();
}

// Shut down in the destructor's body, while the asset store, the log capture and the clock still
// exist; members are destroyed only after it.
PlaySession::~PlaySession() { runtime_.Shutdown(); }

// Moves the clock on by one step before each frame, so game time passes without any real waiting.
void PlaySession::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        clock_.Advance(clock_.Step());
        runtime_.RunFrame();
    }
}

std::vector<std::string> PlaySession::Messages() const {
    std::vector<std::string> messages;
    for (const auto& line : log_.Lines())
        if (line.level != engine::LogLevel::Info) messages.push_back(line.text);
    return messages;
}

bool PlaySession::Run(const PlayStep& step, nlohmann::ordered_json& outcome, std::string& error) {
    // Cleared first, so that "messages" holds just what this step caused.
    log_.Clear();
    outcome = {{"step", step.Text()}};
    auto* controller = game::GameManager::Instance();
    // --start and --menu are handled before the current level is looked up, as they must work when
    // none is being played.
    if (step.option == "--start") return Start(step.value, outcome);
    if (step.option == "--menu") {
        controller->ReturnToMenu();
        Frames(FramesPerStep);
        // Asked after the frames, since the return to the menu is not complete until they have
        // run.
        outcome["accepted"] = controller->IsInMenu();
        Describe(outcome);
        return true;
    }
    game::GamePlayManager* play = controller->CurrentGameManager();
    if (!play) {
        error = "no level is being played: start a category with --start first";
        return false;
    }
    if (step.option == "--guess") {
        // Guess runs the frames and describes the outcome itself, so this returns early; going on
        // would do both a second time.
        Guess(step.value, *play, outcome);
        return true;
    }
    bool accepted = true;
    if (step.option == "--level-index") accepted = ChooseLevel(step.value, *play, outcome);
    else if (step.option == "--hint") {
        int stage = 0, position = 0;
        ParsePair(step.value, stage, position);
        accepted = play->GetHint(stage, position);
    } else if (step.option == "--reveal") accepted = play->RevealAnswer(false);
    else if (step.option == "--rate") accepted = Rate(step.value, *play, outcome);
    else if (step.option == "--next") {
        accepted = play->NextLevel();
        auto* panels = game::PanelManager::Instance();
        // dynamic_cast of a null pointer gives null, so having no panel open simply means there is
        // no notice. This is read before the frames run, straight after NextLevel.
        const bool notice = dynamic_cast<game::WaitingNextPanel*>(panels->GetTopPanel()) != nullptr;
        outcome["end_of_content"] = notice;
        if (notice) panels->Pop();  // the player reads it and closes it
    }
    // The step's own keys go in before those of Describe, and ordered_json prints them in that
    // order.
    outcome["accepted"] = accepted;
    Frames(FramesPerStep);
    Describe(outcome);
    return true;
}

// Returns true even if no level came up; the caller sees that from "accepted", which is false when
// there is no current level after the frames.
bool PlaySession::Start(const std::string& category, nlohmann::ordered_json& outcome) {
    auto* tables = game::LubanManager::Instance();
    game::GameManager::Instance()->StartGame(category == "daily" ? tables->TestCategory() : tables->MainCategory());
    Frames(FramesPerStep);
    outcome["accepted"] = game::ImageLevelManager::Instance()->CurrentLevel() != nullptr;
    Describe(outcome);
    return true;
}

// The screen offers the rating only once the level has ended (won or revealed).
bool PlaySession::Rate(const std::string& rating, game::GamePlayManager& play, nlohmann::ordered_json& outcome) {
    if (play.State() != game::GameState::Win && play.State() != game::GameState::Revealed) {
        outcome["refused"] = "a level is rated once it is won or its answer revealed";
        return false;
    }
    // Accepted means that this very call made the level rated. A second --rate finds LevelRated()
    // already true and reports false.
    const bool rated = play.LevelRated();
    play.SubmitLevelRating(RatingOf(rating));
    return !rated && play.LevelRated();
}

// An index past the category's last level is refused with how many levels it has.
bool PlaySession::ChooseLevel(const std::string& index, game::GamePlayManager& play, nlohmann::ordered_json& outcome) {
    int value = 0;
    std::from_chars(index.data(), index.data() + index.size(), value);  // checked when the steps were read
    auto* catalogue = game::ImageLevelManager::Instance();
    const auto& category = catalogue->CurrentCategory();
    // Without a current category the count is 0, so every index is refused.
    const std::size_t count = category ? category->LevelIds.size() : 0;
    // The cast is sound because CheckValue let no negative index through. With 10 levels, index 9
    // passes and 10 is refused. The signed arithmetic in the message makes an empty category's
    // last index -1 and not a huge number.
    if (static_cast<std::size_t>(value) >= count) {
        outcome["refused"] = "level index " + index + " is out of range: category " + catalogue->CurrentCategoryName() +
                             " has " + std::to_string(count) + " levels (indexes 0 to " +
                             std::to_string(static_cast<long long>(count) - 1) + ")";
        return false;
    }
    // The catalogue moves to the new level first and the play manager then reloads from it.
    // Without the reload, play would go on with the level it already had.
    if (!catalogue->LoadLevelByIndex(value)) return false;
    play.ReloadLevel();
    return true;
}

// A guess the confirm button would refuse (not Chinese characters only, as broken UTF-8 is not, the
// wrong length, or already made) is refused with the button's words and spends no attempt.
void PlaySession::Guess(const std::string& text, game::GamePlayManager& play, nlohmann::ordered_json& outcome) {
    const std::u16string guess = engine::Utf8ToUtf16(text);
    const auto refusal = play.GuessRefusal(guess);
    // SubmitGuess is called only when there is no refusal. It may still return nothing, in which
    // case "accepted" is false without a "refused" text.
    const auto verdict = refusal ? std::nullopt : play.SubmitGuess(guess);
    outcome["accepted"] = verdict.has_value();
    if (refusal) outcome["refused"] = *refusal;
    // Both flags are written for a refused guess too, as false, while "boxes" appears only with a
    // verdict.
    outcome["correct"] = verdict && verdict->IsCorrect;
    outcome["partly_correct"] = verdict && verdict->IsPartiallyCorrect;
    if (verdict) outcome["boxes"] = ScoreJson(verdict->Characters);
    Frames(FramesPerStep);
    Describe(outcome);
}

// Adds the state after the step to what outcome already holds. Outside a level, as in the menu,
// state, retry_count and hint_states are missing, and level_id is -1 when there is no current
// level.
void PlaySession::Describe(nlohmann::ordered_json& outcome) const {
    const auto* controller = game::GameManager::Instance();
    const auto* catalogue = game::ImageLevelManager::Instance();
    const auto level = catalogue->CurrentLevel();
    outcome["scene"] = engine::SceneManager::ActiveSceneName();
    outcome["category"] = catalogue->CurrentCategoryName();
    outcome["level_index"] = catalogue->CurrentLevelIndex();
    outcome["level_id"] = level ? level->Id() : -1;
    if (const auto* play = controller->CurrentGameManager()) {
        outcome["state"] = StateName(play->State());
        outcome["retry_count"] = play->RetryCount();
        outcome["hint_states"] = play->HintStates();
    }
    // Collected here, after the callers have run their frames, so warnings logged during those
    // frames are included.
    outcome["messages"] = Messages();
}
