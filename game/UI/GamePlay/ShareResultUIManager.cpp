/*
 * Turns the player's guesses into a result to pass on. A tap collects the verdict rows from the
 * level play, builds a text card headed by Where, copies it to the clipboard, then draws the same
 * rows under the card's first line and writes them as a PNG. Copying and writing succeed or fail
 * independently, and one toast reports both. A picture failure travels up as an empty path with
 * its reason in the error argument.
 */
#include "game/UI/GamePlay/ShareResultUIManager.h"

#include <ctime>
#include <filesystem>

#include <fmt/format.h>

#include "game/DataTypes/ImageLevelData.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/GamePlayManager.h"
#include "game/Managers/ImageLevelManager.h"
#include "game/Managers/LubanManager.h"
#include "game/UI/Components/VerdictPalette.h"
#include "game/Utils/GuessOutcome.h"
#include "game/Utils/ShareCard.h"
#include "engine/core/LocalTime.h"
#include "engine/core/Log.h"
#include "engine/core/UserDirectories.h"
#include "engine/host/Clipboard.h"
#include "engine/host/PictureHandOver.h"
#include "engine/render/PngFile.h"
#include "engine/render/TextPicture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toast.h"

namespace game {

void ShareResultUIManager::Bind(const Parts& parts) {
    parts_ = parts;
    Listen(parts_.shareButton->OnClick, [this] { Share(); });
}

void ShareResultUIManager::Start() {
    engine::Component::Start();
    GamePlayManager* play = GameManager::Instance()->CurrentGameManager();
    if (!play) return;
    // Only guesses made while playing: a reveal adds the answer as a row in the Failed state.
    Listen(play->OnGuessSubmitted, [this, play](const GuessOutcome& outcome) {
        if (play->State() == GameState::Playing) rows_.push_back(outcome.Characters);
    });
    Listen(play->OnGameStateChanged, [this](GameState state) {
        if (state == GameState::Playing) rows_.clear();
        won_ = state == GameState::Win;
    });
}

// "主线 关卡3" (the level's id, as the selector and the HUD name it) for the main levels, "每日挑战 2026-12-24" for the daily ones.
std::string ShareResultUIManager::Where() const {
    auto* catalogue = ImageLevelManager::Instance();
    if (catalogue && catalogue->IsTestMode()) {
        const auto today = LubanManager::Instance()->Today();
        // The calendar parts are cast to plain numbers so that the format can pad them: month 3
        // becomes "03".
        return fmt::format("每日挑战 {:04}-{:02}-{:02}", static_cast<int>(today.year()), static_cast<unsigned>(today.month()),
                           static_cast<unsigned>(today.day()));
    }
    const auto level = catalogue ? catalogue->CurrentLevel() : nullptr;
    // Id 0 fills the text when there is no current level.
    return fmt::format("主线 关卡{}", level ? level->Id() : 0);
}

void ShareResultUIManager::Share() {
    const auto level = ImageLevelManager::Instance()->CurrentLevel();
    const GamePlayManager* play = GameManager::Instance()->CurrentGameManager();
    // Both are needed, the level for its id and the play for its guesses; without either the tap
    // does nothing.
    if (!level || !play) return;
    std::vector<ShareCard::Row> rows;
    for (const GuessOutcome& guess : play->Guesses()) rows.push_back(guess.Characters);
    const std::string card = ShareCard::Text(Where(), play->State() == GameState::Win, rows);
    const std::string copiedText = engine::Clipboard::SetText(card) ? "结果已复制到剪贴板" : "无法复制到剪贴板";
    // Runs whether or not the copy worked. The heading is the card's own first line, so text and
    // picture name the level alike; the file's tag is the level's id, for daily levels too.
    const std::string pictureText = SharePicture(rows, ShareCard::FirstLine(card), std::to_string(level->Id()));
    engine::Toast::ShowOver(parts_.pictures.Get(), copiedText + "\n" + pictureText, 3, 1, {0.5f, 1});
}

// Writes the picture and hands it to the player; what to tell them about it.
std::string ShareResultUIManager::SharePicture(const std::vector<ShareCard::Row>& rows, const std::string& heading,
                                               const std::string& levelTag) {
    std::string error;
    const std::string path = WritePicture(rows, heading, levelTag, error);
    // An empty path is WritePicture's sign of failure.
    if (path.empty()) {
        engine::Log::Warning("Share picture not written: {}", error);
        return "图片未能保存：" + error;
    }
    switch (engine::PictureHandOver::HandOver(path, error)) {
    case engine::PictureHandOver::Outcome::KeptInPlace: return "图片已保存到\n" + path;
    case engine::PictureHandOver::Outcome::Downloaded:
        // Names the file only, because the browser decides where the download goes.
        return "图片已下载：" + std::filesystem::path(path).filename().string();
    // Leaves the switch for the failure message below, which needs the reason in error.
    case engine::PictureHandOver::Outcome::Failed: break;
    }
    engine::Log::Warning("Share picture not offered as a download: {}", error);
    return "图片未能下载：" + error;
}

// tandle-<level>-<yyyyMMdd-HHmmss>.png in the pictures folder, "-2", "-3"... when taken; "" on failure.
std::string ShareResultUIManager::WritePicture(const std::vector<ShareCard::Row>& rows, const std::string& heading,
                                               const std::string& levelTag, std::string& error) {
    const std::filesystem::path folder = engine::UserDirectories::Pictures();
    std::error_code ec;
    // A folder that already exists leaves ec clear, and this overload reports a failure through ec
    // instead of throwing.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "cannot make " + folder.string() + ": " + ec.message();
        return "";
    }
    const std::string stem = fmt::format("tandle-{}-{}", levelTag, engine::LocalTime::Format(std::time(nullptr), "%Y%m%d-%H%M%S"));
    std::filesystem::path path = folder / (stem + ".png");
    // The stem is exact to the second, so two shares of a level within one second would get the
    // same name. Counting starts at 2 and goes on until a name is free, which keeps earlier
    // pictures from being overwritten.
    for (int n = 2; std::filesystem::exists(path); ++n) path = folder / fmt::format("{}-{}.png", stem, n);
    const auto header = engine::TextPicture::Line(heading, HeadingPixels, HeadingColor);
    // The rows take the palette in force at the moment of sharing. Write puts its reason into
    // error, and the empty result tells the caller to read it.
    if (!engine::PngFile::Write(ShareCard::Draw(rows, VerdictPalette::Current(), header), path.string(), error)) return "";
    return path.string();
}

}  // namespace game
