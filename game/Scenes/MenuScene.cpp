#include "game/Scenes/MenuScene.h"

#include <functional>
#include <memory>

#include "game/Audio/ButtonWithConfirmSFX.h"
#include "game/Audio/MenuAudioManager.h"
#include "game/DataTypes/ImageLevelCategory.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/LubanManager.h"
#include "game/Scenes/PanelLayer.h"
#include "game/Scenes/ViewerPalette.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace game {

using engine::RectTransform;

namespace {

using CategoryChoice = std::function<std::shared_ptr<ImageLevelCategory>(LubanManager&)>;

engine::Text* Label(RectTransform* rt, const char* text, float fontSize, engine::Color color) {
    auto* label = rt->gameObject()->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetColor(color);
    label->SetRaycastTarget(false);
    return label;
}

// A button that starts the category it names.
void StartButton(engine::GameObject* row, const char* name, const char* text, engine::Color color, CategoryChoice choice) {
    RectTransform* rt = RectTransform::Create(name, row);
    rt->SetSizeDelta({600, 150});
    rt->gameObject()->AddComponent<engine::Image>()->SetColor(color);
    auto* button = rt->gameObject()->AddComponent<engine::Button>();
    rt->gameObject()->AddComponent<ButtonWithConfirmSFX>();
    RectTransform* label = RectTransform::Create("Label", rt->gameObject());
    label->Stretch();
    Label(label, text, 56, engine::Color::White());
    button->Hold(button->OnClick.Subscribe([choice = std::move(choice)] {
        auto* controller = GameManager::Instance();
        auto* tables = LubanManager::Instance();
        if (controller && tables) controller->StartGame(choice(*tables));
    }));
}

}  // namespace

void MenuScene::Build(engine::Scene&) {
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    RectTransform* background = RectTransform::Create("Background", canvas);
    background->Stretch();
    background->gameObject()->AddComponent<engine::Image>()->SetColor(ViewerPalette::Paper);

    RectTransform* title = RectTransform::Create("Title", canvas);
    title->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 420, 200);
    title->SetSizeWithCurrentAnchors(0, 1000);
    Label(title, "谐音猜词", 120, ViewerPalette::Ink);

    RectTransform* buttons = RectTransform::Create("Buttons", canvas);
    buttons->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 900, 360);
    buttons->SetSizeWithCurrentAnchors(0, 1000);
    auto* layout = buttons->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
    layout->SetSpacing(60);
    layout->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    StartButton(buttons->gameObject(), "MainButton", "开始游戏", ViewerPalette::Green,
                [](LubanManager& tables) { return tables.MainCategory(); });
    StartButton(buttons->gameObject(), "DailyButton", "每日测试", ViewerPalette::Ink,
                [](LubanManager& tables) { return tables.TestCategory(); });

    PanelLayer::Build({});
    engine::GameObject::Create("MenuAudio")->AddComponent<MenuAudioManager>();
}

}  // namespace game
