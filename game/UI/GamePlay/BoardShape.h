#pragma once
// BoardShape: arranges the gameplay board for the shape of the screen, and again the moment it
// changes (a resized window, a turned phone), keeping everything the parts hold.
//   - Portrait: one column, the pictures under the heads-up bar, the history and the bottom bars
//     below; a page wider than the phone's (a tablet) shows the pictures larger and the heads-up
//     buttons at its edges. While the keyboard is up the pictures take their phone size again, so
//     the history keeps its newest row without the pictures being lifted off the page.
//   - Landscape: the pictures on the left, as large as their column lets them be; the heads-up bar,
//     history, bottom bars, guess input and keyboard in the board's column on the right, so the
//     keyboard never covers the pictures. On a page far wider than tall neither column grows past
//     what it can use (the board's rows and keys would spread apart, the pictures are held by the
//     height), and the pair stands together in the middle.
// Only anchors, the pictures' scale and the history's top edge change: the board lift and the
// history inset keep moving what they move.
#include "engine/ui/UiBehaviour.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Vector2.h"

namespace engine {
class RectTransform;
}  // namespace engine

namespace game {

class BoardShape : public engine::UiBehaviour {
public:
    // What the builder hands over, once, before the first frame.
    struct Parts {
        engine::RectTransform* hud = nullptr;             // as wide as the board's column
        engine::RectTransform* settingsButton = nullptr;  // at the heads-up bar's left edge
        engine::RectTransform* helpButton = nullptr;      // and its right edge
        engine::RectTransform* levelPanel = nullptr;      // the pictures with their captions, hung from its top
        engine::RectTransform* history = nullptr;
        engine::RectTransform* bottom = nullptr;
        engine::ObjectRef<engine::RectTransform> guessInput;  // beside the board: the guess input's area
        engine::ObjectRef<engine::RectTransform> winEffects;  // beside the board: over the pictures' column
    };
    void Bind(const Parts& parts) { parts_ = parts; }

    // The page's split, in canvas units across: the pictures' column on the left (0 in portrait)
    // and the board's column on the right. On a page much wider than tall neither column grows
    // past what it can use, and the pair stands together in the middle, `margin` left on each side.
    struct Columns {
        float pictures = 0;
        float board = 0;
        float margin = 0;
        bool Landscape() const { return pictures > 0; }
        // Edges as fractions of the page's width.
        float PicturesFrom() const { return margin / Width(); }
        float BoardFrom() const { return (margin + pictures) / Width(); }
        float BoardTo() const { return 1 - margin / Width(); }

    private:
        float Width() const { return 2 * margin + pictures + board; }
    };
    static Columns Split(engine::Vector2 page);
    // The pictures' scale: in landscape, as large as their column lets them be; in portrait, as
    // large as the page's width lets them be with the keyboard down (a tablet), never smaller than
    // as built.
    static float PictureScale(engine::Vector2 page, bool keyboardUp);
    void SetKeyboardUp(bool up);  // from the board lift, before it measures
    // Anchors across a parent's fractions `from` to `to`: a stretched area spans them, one of fixed
    // width stands at their middle.
    static void PlaceBeside(engine::RectTransform* area, float from, float to);

    static constexpr float HudHeight = 170;
    static constexpr float PicturesTop = 180;                 // the pictures' top edge below the page's, in portrait
    static constexpr engine::Vector2 PanelSize{1080, 540};    // the pictures' panel as built
    static constexpr float HistoryGap = 10;                   // between the history and what stands above it
    static constexpr float MaxTabletScale = 1.2f;             // the history keeps room for rows below larger pictures
    static constexpr float MaxBoardColumn = 2 * PanelSize.x;  // wider, the rows and keys would only spread apart

protected:
    void ArrangeLayout() override;  // in the frame's layout, once the canvas has the screen's new size

private:
    void Arrange(engine::Vector2 page);

    Parts parts_;
    engine::Vector2 arranged_;  // the page size last arranged for
    bool keyboardUp_ = false;
};

}  // namespace game
