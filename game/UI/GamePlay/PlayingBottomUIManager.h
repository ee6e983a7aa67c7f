#pragma once
// PlayingBottomUIManager: the playing bar: one input box per answer character (each opens the guess
// input), the bar that fills as attempts are used up, and the hint button, which opens the hint panel
// on the current level's answer. A box whose reading or character a hint (or a partly right guess)
// has uncovered shows it, in the hint colour.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "engine/core/ObjectRef.h"

namespace engine {
class Button;
class Image;
class Text;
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
        engine::Text* remainingText = nullptr;  // "剩余 5 次": the attempts left, in words beside the bar
        engine::Button* hintButton = nullptr;
        engine::ObjectRef<KeyboardInputController> keyboardInputController;
    };
    void Bind(const Parts& parts);  // also: empty fill and no boxes; the hint button
    const Parts& BoundParts() const { return parts_; }
    void ResetLevel(const std::shared_ptr<const ImageLevelData>& level);
    void SetInputBoxCount(int count);
    void OnProgressChanged(float progress);
    void OnHintButtonClicked();
    void ShowKnownCharacters();  // from the level play's hint states
    const std::vector<engine::Button*>& CurrentInputBoxes() const { return currentInputBoxes_; }

protected:
    void Start() override;  // follows the level play's progress

private:
    std::vector<engine::Button*> currentInputBoxes_;
    Parts parts_;
    std::shared_ptr<const ImageLevelData> level_;  // the level the boxes were made for
};

}  // namespace game
