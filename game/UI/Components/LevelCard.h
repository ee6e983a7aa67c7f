#pragma once
// LevelCard: one card of the level selector: the level's puzzle picture (as it loads), its number ("关卡12" for the
// level with id 12) and, for a level the player has already played, the played mark. A click hands
// the card's level to OnCardSelected.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Button;
class GameObject;
class Image;
class LoadedPicture;
class Text;
}  // namespace engine

namespace game {

class ImageLevelData;

class LevelCard : public engine::Component {
public:
    static constexpr const char* LevelIdFormat = "关卡{}";

    // What the builder hands over, once, before the first frame.
    struct Parts {
        engine::Button* cardButton = nullptr;
        engine::Image* levelImage = nullptr;
        engine::LoadedPicture* loadedPicture = nullptr;   // shows the picture on levelImage as it comes
        engine::Text* levelIdText = nullptr;
        engine::GameObject* playedMark = nullptr;   // shown on levels already played
    };
    void Bind(const Parts& parts) { parts_ = parts; }
    const Parts& BoundParts() const { return parts_; }

    std::vector<std::function<void(const std::shared_ptr<const ImageLevelData>&)>> OnCardSelected;

    void SetLevelData(std::shared_ptr<const ImageLevelData> data);
    const std::shared_ptr<const ImageLevelData>& LevelData() const { return levelData_; }

protected:
    void Start() override;   // listens to the card's button

private:
    void OnCardClicked();
    void UpdateUI();

    std::shared_ptr<const ImageLevelData> levelData_;
    Parts parts_;
};

}  // namespace game
