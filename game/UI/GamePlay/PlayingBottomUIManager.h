#pragma once
// PlayingBottomUIManager: the playing bar: one input box per answer character (each opens the guess
// input), the bar that fills as attempts are used up, and the hint button, which opens the hint panel
// on the current level's answer.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "engine/core/ObjectRef.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace game {

class ImageLevelData;
class KeyboardInputController;

class PlayingBottomUIManager : public engine::Component {
public:
    // What the builder hands over, once, before the first frame.
    struct Parts {
        engine::Template<engine::Button> inputCharBoxPrefab;
        engine::GameObject* inputBoxes = nullptr;
        engine::Image* progressBarFill = nullptr;
        engine::Button* hintButton = nullptr;
        engine::ObjectRef<KeyboardInputController> keyboardInputController;
    };
    void Bind(const Parts& parts);   // also: empty fill and no boxes; the hint button
    void ResetLevel(const std::shared_ptr<const ImageLevelData>& level);
    void SetInputBoxCount(int count);
    void OnProgressChanged(float progress);
    void OnHintButtonClicked();
    const std::vector<engine::Button*>& CurrentInputBoxes() const { return currentInputBoxes_; }

protected:
    void Start() override;   // follows the level play's progress

private:
    std::vector<engine::Button*> currentInputBoxes_;
    Parts parts_;
};

}  // namespace game
