#pragma once
// ScreenWidgets: the building blocks the screen templates share: labels, buttons and rectangles
// placed from their parent's top edge.
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/ui/TextAnchor.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace game::ScreenWidgets {

// A rectangle `size` hung from the parent's top edge, `top` below it, its centre `x` from the middle.
engine::RectTransform* FromTop(const std::string& name, engine::GameObject* parent, float top, engine::Vector2 size, float x = 0);
// A rectangle `size` standing on the parent's bottom edge, `bottom` above it.
engine::RectTransform* FromBottom(const std::string& name, engine::GameObject* parent, float bottom, engine::Vector2 size);
// A text filling the object (a "Label" child when `name` is given).
engine::Text* AddText(engine::GameObject* go, const std::string& text, float size, engine::Color color,
                      engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
engine::Text* Label(engine::GameObject* parent, const std::string& name, const std::string& text, float size,
                    engine::Color color, engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
// A panel's card: a full-screen root object `name` under `parent` holding a white rounded card
// ("Card", `size`, which catches clicks on it) with `title` across its top ("Title", `titleTop` below
// the card's top edge). Returns the card.
engine::RectTransform* PanelCard(engine::GameObject* parent, const std::string& name, engine::Vector2 size, const std::string& title,
                                 float titleTop = 50);
// The click a button plays: close and back buttons cancel, every other button confirms.
enum class Click { Confirm, Cancel };
// A button on the object that plays its click when pressed.
engine::Button* AddButton(engine::GameObject* go, Click click = Click::Confirm);
// A button of one colour with a centred label ("Label"); at least 144 units tall to be easy to hit.
// It plays the confirm click; CancelButton is the same with the cancel click (close, back).
engine::Button* SolidButton(engine::GameObject* button, const std::string& text, engine::Color fill,
                            engine::Color labelColor = engine::Color::White(), float fontSize = 50);
engine::Button* CancelButton(engine::GameObject* button, const std::string& text, engine::Color fill,
                             engine::Color labelColor = engine::Color::White(), float fontSize = 50);

}  // namespace game::ScreenWidgets
