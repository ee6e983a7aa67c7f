#pragma once
// GamePlayScreen: the gameplay screen as the editor would set it up, on the 1080x1920 canvas, inside
// a SafeArea. Objects for automation (under Canvas/SafeArea):
//   Board/HUD/{SettingsButton,HelpButton,LevelInfo/{LevelId,Author}}
//   Board/LevelPanel/{RefPicture,PuzzlePicture,RefCaption,PuzzleCaption,Type}
//   Board/History/Viewport/Content/Row<r>/Box<k>/{Character,Pinyin,Tone}
//   Board/Bottom/Playing/{InputBoxes/InputBox<k>,Progress/Fill,HintButton}
//   Board/Bottom/Reveal/{RevealButton,AdButton,NextButton}
//   Board/Bottom/Ending/{WinButton,LoseButton,RatingPrompt,Rating/{Good,Normal,Bad}}
//   GuessInput/Panel/{Field,ConfirmButton}, WinEffects/{Left,Right}
namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

class GamePlayUIManager;

struct GamePlayScreen {
    static constexpr float BoardBottom = 20;  // the bottom bars' distance from the canvas's bottom
    static constexpr float BottomHeight = 540;
    static constexpr float InputPanelHeight = 170;

    static GamePlayUIManager* Build(engine::GameObject* safeArea);
    // One input box of the playing bar (the tutorial's mock boxes look the same).
    static engine::Button* MakeInputBox(engine::GameObject* row);
};

}  // namespace game
