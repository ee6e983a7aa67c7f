#pragma once
// Toast: a short message shown over everything for some seconds, by default in a black box at the
// bottom centre of the screen (white text). One message at a time: a new one replaces the last. A
// message wider than MaxTextWidth wraps onto more lines.
#include <string>

#include "engine/core/Color.h"
#include "engine/core/ObjectRef.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class RectTransform;
class Text;
class Image;
class LayoutElement;

class Toast final : public UiBehaviour {
public:
    // `position`: where the box's centre sits, as fractions of the screen (x 0..1 left to right, y 0..1 bottom up).
    static void Show(const std::string& message, float seconds, Color background = Color::Black(),
                     Vector2 position = {0.5f, 0.12f}, Vector2 pivot = {0.5f, 0.5f});
    // The same in black over the column `over` stands in (the screen's middle without one), `y` up
    // the screen: it follows the column in each frame's layout while it shows, so a resized window
    // or a turned phone keeps it over the right column.
    static void ShowOver(const RectTransform* over, const std::string& message, float seconds, float y, Vector2 pivot = {0.5f, 0.5f});
    static Toast* Current();  // the toast object, when one was ever shown in this run

    bool IsShowing() const;
    const std::string& Message() const { return message_; }

    static constexpr int SortingOrder = 32000;
    static constexpr float MaxTextWidth = 860;  // of the 1080 wide screen, less the box's padding

protected:
    void Update() override;
    void ArrangeLayout() override;

private:
    static Toast* Build();
    // The middle across of a shown rectangle, as a fraction of the screen's width.
    static float Across(const RectTransform* over);
    void FitText();

    std::string message_;
    double hideAt_ = 0;
    GameObject* panel_ = nullptr;
    Text* text_ = nullptr;
    LayoutElement* textSize_ = nullptr;  // the wrapped text's size, when it wraps
    Image* background_ = nullptr;
    ObjectRef<const RectTransform> over_;  // the rectangle whose column the toast follows, if any
};

}  // namespace engine
