#pragma once
// ShareResultUIManager: the share button of the ending bar. When tapped it takes the verdicts of the
// player's guesses from the level play (also those made before the level was left and opened again;
// not the answer row a reveal adds, nor the tutorial's samples), puts the result card (ShareCard) on
// the clipboard and writes it as a PNG into the user's pictures folder, telling the player where (in the
// web build the browser offers the picture as a download).
#include <string>
#include <vector>

#include "game/Utils/ShareCard.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Button;
}  // namespace engine

namespace game {

class ShareResultUIManager : public engine::Component {
public:
    static constexpr int HeadingPixels = 36;
    static constexpr engine::Color HeadingColor{0.13f, 0.13f, 0.13f, 1};  // the screens' ink

    // What the builder hands over, once, before the first frame.
    struct Parts {
        engine::Button* shareButton = nullptr;
        // The toast telling what was shared hangs from the screen's top edge above these pictures'
        // middle: upright over the heads-up bar (the level's number is not needed once it ended),
        // sideways over the room above the pictures; clear of the rows and the ending bar either way.
        engine::ObjectRef<engine::RectTransform> pictures;
    };
    void Bind(const Parts& parts);  // also: the button's click shares
    void Start() override;          // follows the level play's guesses and states
    void Share();

private:
    std::string Where() const;
    std::string SharePicture(const std::vector<ShareCard::Row>& rows, const std::string& heading, const std::string& levelTag);
    // The rows under the card's first line `heading` (left out when no fonts are loaded).
    std::string WritePicture(const std::vector<ShareCard::Row>& rows, const std::string& heading, const std::string& levelTag,
                             std::string& error);

    std::vector<ShareCard::Row> rows_;  // the verdicts of the guesses so far, oldest first
    bool won_ = false;
    Parts parts_;
};

}  // namespace game
