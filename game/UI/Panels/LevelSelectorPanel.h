#pragma once
// LevelSelectorPanel: the levels of the category being played, in pages of six cards (the page's
// pictures load side by side). Arrows page through the category; choosing a card plays that level
// and closes every panel, the back button closes every panel. It takes no mask and ignores
// background clicks. Each opening starts on the page of the current level.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/Base/BasePanel.h"
#include "engine/core/Subscription.h"
#include "engine/core/Template.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class ImageLevelData;
class LevelCard;

class LevelSelectorPanel : public BasePanel {
public:
    static constexpr const char* PageIndicatorFormat = "{}/{}";

    // What the builder hands over, once, before the first frame.
    struct Parts {
        engine::Template<LevelCard> levelCardPrefab;
        engine::Button* backButton = nullptr;
        engine::Button* previousPageButton = nullptr;
        engine::Button* nextPageButton = nullptr;
        engine::Text* pageIndicatorText = nullptr;
        engine::GameObject* levelListContainer = nullptr;
    };
    void Bind(const Parts& parts) { parts_ = parts; }
    const Parts& BoundParts() const { return parts_; }

    bool DismissOnBackgroundClick() const override { return false; }
    PanelMaskType MaskType() const override { return PanelMaskType::None; }
    void OnEnter() override;
    void OnExit() override;
    void Setup();  // the current level's page

    std::int32_t CurrentPageIndex() const { return currentPageIndex_; }
    std::int32_t TotalPageCount() const { return totalPageCount_; }

private:
    void ShowPage();  // fetches the current page; on failure logs and keeps the cards shown
    void RefreshLevelList(const std::vector<std::shared_ptr<const ImageLevelData>>& levelDataList);
    void UpdatePageIndicator();
    void OnBackButtonClicked();
    void OnPreviousPageButtonClicked();
    void OnNextPageButtonClicked();
    static void OnLevelSelected(const std::shared_ptr<const ImageLevelData>& level);

    std::int32_t currentPageIndex_ = 0;
    std::int32_t totalPageCount_ = 0;
    engine::Subscription backSubscription_;
    engine::Subscription previousSubscription_;
    engine::Subscription nextSubscription_;
    Parts parts_;
};

}  // namespace game
