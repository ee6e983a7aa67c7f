#pragma once
// LevelViewer: shows the catalogue's current level in the level viewer scene's widgets (category,
// level number, the two pictures with their texts, one empty box per answer character) and steps
// through the category with the scene's buttons. Every move goes through the catalogue
// (ImageLevelManager), which keeps its own rules: no wrap-around, so the buttons are disabled at the
// category's ends. Leaving the scene releases the level pictures the catalogue holds.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Template.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class ImageLevelCategory;
class ImageLevelData;

class LevelViewer final : public engine::Component {
public:
    struct Widgets {
        engine::Text* category = nullptr;  // "主线" or "每日挑战"
        engine::Text* number = nullptr;    // "第 3 关"
        engine::Text* detail = nullptr;    // "共 35 关 · ID  2"
        engine::Image* refImage = nullptr;
        engine::Text* refWord = nullptr;  // "这是好酒"
        engine::Image* puzzleImage = nullptr;
        engine::Text* type = nullptr;                // "类型：俗语"
        engine::RectTransform* answerRow = nullptr;  // holds the answer boxes
        engine::Button* previous = nullptr;
        engine::Button* next = nullptr;
        engine::Button* switchCategory = nullptr;
        engine::Text* switchLabel = nullptr;  // names the category the switch goes to
    };

    static constexpr const char* MainTitle = "主线";
    static constexpr const char* TestTitle = "每日挑战";

    // The widgets to fill and the template of one empty answer box (made under the answer row as needed).
    void Bind(const Widgets& widgets, engine::Template<engine::RectTransform> answerBox);

    // The buttons' actions.
    void ShowPrevious();
    void ShowNext();
    void SwitchCategory();

    // Fills the widgets from the catalogue's current level.
    void Refresh();

protected:
    // Shows the level the catalogue has open, or opens the main category when none is selected.
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine OpenCategory(std::shared_ptr<ImageLevelCategory> category);
    void ShowLevel(const ImageLevelData& level);
    void ShowNoLevel();
    void ShowAnswerBoxes(int count);
    void UpdateButtons(bool levelShown);  // previous/next stop at the category's ends
    std::shared_ptr<ImageLevelCategory> OtherCategory() const;
    static std::string CategoryTitle(const std::shared_ptr<ImageLevelCategory>& category);

    Widgets widgets_;
    engine::Template<engine::RectTransform> answerBox_;
};

}  // namespace game
