/*
 * Lays out a plain test screen for reward videos: a title, two buttons and one status line. A
 * click asks ADManager for a video of the button's kind, and the callbacks write each report into
 * the status line. Both buttons share that line, so it shows the latest report of either, prefixed
 * with the kind.
 */
#include "game/Scenes/AdPreviewScene.h"

#include <string>

#include "game/Managers/ADManager.h"
#include "game/Scenes/ViewerPalette.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toast.h"

namespace game {
namespace {

using engine::GameObject;
using engine::RectTransform;

// A band hung from the top centre of the canvas, `top` units below its top edge.
RectTransform* Band(const std::string& name, GameObject* parent, float top, engine::Vector2 size) {
    // The offset is negated because `top` counts downwards: a band at 600 gets the offset {0,
    // -600} from the anchor at the top centre.
    return RectTransform::CreateAt(name, parent, {0.5f, 1}, {0, -top}, size);
}

engine::Text* Label(GameObject* parent, const std::string& text, float size, engine::Color color) {
    return engine::CreateLabel(parent, "Text", text, {.fontSize = size, .color = color});
}

// A button that asks the service for a video of the kind and writes what it reports into `status`.
void AdButton(GameObject* canvas, const std::string& name, float top, const std::string& caption, RewardAdType type,
              engine::Text* status) {
    RectTransform* rt = Band(name, canvas, top, {700, 150});
    rt->gameObject()->AddComponent<engine::Image>()->SetColor(ViewerPalette::Green);
    Label(rt->gameObject(), caption, 52, engine::Color::White());
    auto* button = rt->gameObject()->AddComponent<engine::Button>();
    engine::ObjectRef<engine::Text> line = status;  // the video may end after this scene is gone
    const std::string kind = RewardAdTypeName(type);
    // Everything is captured by value, since the click comes long after this function has returned
    // and its locals are gone.
    button->Listen(button->OnClick, [line, kind, type] {
        auto say = [line](const std::string& text) {
            if (line) line->SetText(text);
        };
        // Written before the request, so a report that arrives during ShowReward replaces this
        // text instead of being overwritten by it.
        say(kind + "：请求中…");
        ADManager::Instance()->ShowReward(
            type, [say, kind] { say(kind + "：广告开始播放"); }, [say, kind] { say(kind + "：已获得奖励"); },
            [say, kind](const std::string& message) {
                say(kind + "：" + message);
                // The toast does not depend on the status line, so the error text is still shown
                // when the line no longer exists.
                engine::Toast::Show(message, 2);
            });
    });
}

}  // namespace

void AdPreviewScene::Build(engine::Scene&) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    RectTransform* background = RectTransform::Create("Background", canvas);
    background->Stretch();
    background->gameObject()->AddComponent<engine::Image>()->SetColor(ViewerPalette::Paper);
    Label(Band("Title", canvas, 200, {1000, 120})->gameObject(), "激励广告 · 试播", 72, ViewerPalette::Ink);
    // Created before the buttons because they take the pointer. It starts empty and is first
    // filled by a click.
    engine::Text* status = Label(Band("Status", canvas, 1200, {1000, 100})->gameObject(), "", 44, ViewerPalette::Ink);
    AdButton(canvas, "HintAdButton", 600, "看广告解锁提示", RewardAdType::Hint, status);
    // The tops are 220 apart and a button is 150 high, which leaves a gap of 70 between the two.
    AdButton(canvas, "RevealAdButton", 820, "看广告揭晓答案", RewardAdType::Reveal, status);
}

}  // namespace game
