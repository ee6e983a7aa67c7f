#pragma once
// PlaySession: the game's managers run headless on a fake clock, driven one play step at a time the
// way the screens drive them. Saves and the analytics outbox are written as in the game.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetStore.h"
#include "engine/core/FakeClock.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace game {
class GamePlayManager;
}

// One step of play as given on the command line: the option and its value ("" for none).
struct PlayStep {
    std::string option;
    std::string value;

    std::string Text() const { return value.empty() ? option : option + " " + value; }
};

class PlaySession {
public:
    // Starts the game on the asset folder: the start-up steps, then the menu.
    explicit PlaySession(const std::string& assetDir);
    ~PlaySession();

    const std::vector<std::string>& StartupMessages() const { return startupMessages_; }

    // Runs the step and describes its outcome. False (with `error` set) when the step cannot be run at
    // all, such as a guess while no level is being played.
    bool Run(const PlayStep& step, nlohmann::ordered_json& outcome, std::string& error);

private:
    void Frames(int count);
    bool Start(const std::string& category, nlohmann::ordered_json& outcome);
    bool ChooseLevel(const std::string& index, game::GamePlayManager& play, nlohmann::ordered_json& outcome);
    void Guess(const std::string& guess, game::GamePlayManager& play, nlohmann::ordered_json& outcome);
    bool Rate(const std::string& rating, game::GamePlayManager& play, nlohmann::ordered_json& outcome);
    void Describe(nlohmann::ordered_json& outcome) const;
    std::vector<std::string> Messages() const;  // the warnings and errors logged since the last step

    engine::FakeClock clock_;
    engine::Runtime runtime_{clock_};
    std::unique_ptr<engine::AssetStore> assets_;
    engine::LogCapture log_;
    std::vector<std::string> startupMessages_;
};
