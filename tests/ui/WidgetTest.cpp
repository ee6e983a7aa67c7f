/*
 * Paints small UI trees into draw lists and checks the commands that come out, then drives toasts
 * and particle bursts through time. Each test builds its widgets on a fresh rig, steps the fake
 * clock with Frame so that layout and timers move only when told to, and reads the result from the
 * draw list or from the live components. Rectangles in draw commands are screen pixels with y
 * down, while WorldRect has y up, so the expected numbers differ between the two.
 */
#include <gtest/gtest.h>

#include "UiTestRig.h"
#include "engine/render/NullRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toast.h"

using namespace engine;
using Kind = DrawCommand::Kind;

namespace {

// Runs no frame itself, so two calls without rig.Frame() between them see the same moment on the
// clock.
std::vector<DrawCommand> Painted(UiTestRig& rig) {
    DrawList list;
    rig.ui.Paint(list);
    return list.commands;
}

}  // namespace

TEST(Painting, WidgetsBecomeCommandsInSiblingOrderWithGroupAlphaAndClips) {
    // Half the reference resolution, so a canvas unit is half a pixel: Back's 200x100 becomes
    // 100x50, and standing on the bottom edge its top is at 960 - 50 = 910.
    UiTestRig rig({540, 960});
    GameObject* canvas = rig.MakeCanvas();
    auto* back = UiTestRig::Box("Back", canvas, {0, 0}, {0, 0}, {200, 100});
    back->gameObject()->AddComponent<Image>()->SetColor({0, 1, 0, 1});
    auto* clip = UiTestRig::Box("Clip", canvas, {0, 1}, {0, 0}, {400, 400});
    clip->gameObject()->AddComponent<RectMask>();
    clip->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    auto* fill = UiTestRig::Box("Fill", clip->gameObject(), {0, 1}, {0, 0}, {400, 40});
    auto* bar = fill->gameObject()->AddComponent<Image>();
    bar->SetType(Image::Type::Filled);
    bar->SetFillAmount(0.25f);
    auto* label = UiTestRig::Box("Label", clip->gameObject(), {0, 0}, {0, 0}, {400, 100});
    // One Text yields a command per colour run. The red tag replaces the colour but not the alpha,
    // which still comes from the group's 0.5.
    label->gameObject()->AddComponent<Text>()->SetText("<color=#ff0000>红</color>黑");
    rig.Frame();
    const auto cmds = Painted(rig);
    ASSERT_EQ(cmds.size(), 6u);
    EXPECT_EQ(cmds[0].kind, Kind::Fill);
    EXPECT_EQ(cmds[0].rect, (ScreenRect{{0, 910}, {100, 50}}));  // screen pixels, y down
    EXPECT_EQ(cmds[0].color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(cmds[1].kind, Kind::PushClip);
    EXPECT_EQ(cmds[1].rect, (ScreenRect{{0, 0}, {200, 200}}));
    EXPECT_EQ(cmds[2].rect, (ScreenRect{{0, 0}, {50, 20}}));  // a quarter filled
    EXPECT_FLOAT_EQ(cmds[2].color.a, 0.5f);
    EXPECT_EQ(cmds[3].text, "红");
    EXPECT_EQ(cmds[3].color, (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(cmds[3].fontSize, 18);
    EXPECT_EQ(cmds[4].text, "黑");
    EXPECT_EQ(cmds[5].kind, Kind::PopClip);

    rig.Frame();
    EXPECT_EQ(Painted(rig), cmds);  // nothing changed: the same frame
    // No frame runs before the next paint, so the new alpha must count at once. Only Back's fill
    // is left: a fully transparent group drops its clip pair as well as its children.
    clip->gameObject()->GetComponent<CanvasGroup>()->SetAlpha(0);
    EXPECT_EQ(Painted(rig).size(), 1u);
}

TEST(Painting, PicturesAreNineSlicedFilledOrFittedToTheirAspect) {
    UiTestRig rig;  // scale 1: canvas units are pixels
    GameObject* canvas = rig.MakeCanvas();
    auto picture = std::make_shared<Picture>(40, 20, std::vector<std::uint8_t>(40 * 20 * 4, 255));
    auto* sliced = UiTestRig::Box("Sliced", canvas, {0, 1}, {0, 0}, {200, 100});
    auto* nine = sliced->gameObject()->AddComponent<Image>();
    nine->SetSprite(picture);
    nine->SetType(Image::Type::Sliced);
    nine->SetBorder({10, 5, 10, 5});
    auto* fitted = UiTestRig::Box("Fitted", canvas, {0, 0}, {0, 0}, {100, 100});
    auto* fit = fitted->gameObject()->AddComponent<Image>();
    fit->SetSprite(picture);
    fit->SetPreserveAspect(true);
    rig.Frame();
    const auto cmds = Painted(rig);
    ASSERT_EQ(cmds.size(), 10u);
    // Corners keep their size, the middle stretches; sources come from the picture's parts.
    EXPECT_EQ(cmds[0].rect, (ScreenRect{{0, 95}, {10, 5}}));  // bottom-left, on screen
    // Nine slices run from the bottom row up, left to right, so 0 is bottom-left, 4 the middle and
    // 8 top-right. Source y counts down from the picture's top, which puts the bottom row at 20 -
    // 5 = 15. The middle loses both borders: 200 - 20 by 100 - 10 on screen, 40 - 20 by 20 - 10 in
    // the picture.
    EXPECT_EQ(cmds[0].source, (ScreenRect{{0, 15}, {10, 5}}));
    EXPECT_EQ(cmds[4].rect, (ScreenRect{{10, 5}, {180, 90}}));  // middle
    EXPECT_EQ(cmds[4].source, (ScreenRect{{10, 5}, {20, 10}}));
    EXPECT_EQ(cmds[8].rect, (ScreenRect{{190, 0}, {10, 5}}));  // top-right
    EXPECT_EQ(cmds[8].source, (ScreenRect{{30, 0}, {10, 5}}));
    // At full width the 2:1 picture is 50 high, leaving 25 below and above, so its top is 25 + 50
    // = 75 pixels from the screen's bottom.
    EXPECT_EQ(cmds[9].rect, (ScreenRect{{0, 1920 - 75}, {100, 50}}));  // 2:1 picture centred in a square
    EXPECT_EQ(cmds[9].source, (ScreenRect{{0, 0}, {40, 20}}));
}

TEST(Toast, ShowsOverEverythingForItsTimeAndANewMessageReplacesTheOld) {
    UiTestRig rig;
    rig.MakeCanvas("Canvas", 100);
    Toast::Show("需要输入 4 字词语", 1);
    rig.Frame();
    Toast* toast = Toast::Current();
    ASSERT_NE(toast, nullptr);
    EXPECT_TRUE(toast->IsShowing());
    EXPECT_EQ(GameObject::Find("Toast/Panel/Text")->GetComponent<Text>()->GetText(), "需要输入 4 字词语");
    const auto panel = RectTransform::Of(GameObject::Find("Toast/Panel"))->WorldRect();
    EXPECT_NEAR(panel.Center().x, 540, 0.5f);
    EXPECT_LT(panel.Center().y, 1920 / 4.f);
    const auto cmds = Painted(rig);
    EXPECT_EQ(cmds.back().text, "需要输入 4 字词语");  // drawn last: in front
    EXPECT_EQ(cmds.back().color, Color::White());
    // With the frame above, 51 frames or 0.85 s of the first message's one second.
    rig.Frame(50);
    EXPECT_TRUE(toast->IsShowing());
    Toast::Show("第二条", 2);
    rig.Frame(70);  // 70 frames of 1/60 s: past the first message's end
    EXPECT_TRUE(toast->IsShowing());
    EXPECT_EQ(toast->Message(), "第二条");
    // 130 frames since the second Show, about 2.17 s, so its two seconds are over. The toast
    // object stays for later messages.
    rig.Frame(60);
    EXPECT_FALSE(toast->IsShowing());
    EXPECT_EQ(Toast::Current(), toast);
}

TEST(Toast, ALongMessageWrapsInsideTheScreenAndTheNextShortOneIsOneLineAgain) {
    UiTestRig rig;
    rig.MakeCanvas("Canvas", 100);
    // Looks the panel up on each call, so every use reads the current layout and not an earlier
    // copy.
    auto panelRect = [] { return RectTransform::Of(GameObject::Find("Toast/Panel"))->WorldRect(); };
    Toast::Show("第二条", 2);
    rig.Frame();
    const float oneLine = panelRect().size.y;
    Toast::Show("广告加载失败(Reveal) code:20001 msg:暂无可播放的广告", 2);
    rig.Frame();
    auto* text = GameObject::Find("Toast/Panel/Text")->GetComponent<Text>();
    EXPECT_TRUE(text->Wrap());
    EXPECT_GE(panelRect().min.x, 0);
    EXPECT_LE(panelRect().Max().x, 1080);
    EXPECT_GT(panelRect().size.y, oneLine + 40) << "a second line";
    EXPECT_NEAR(panelRect().Center().x, 540, 0.5f);
    Toast::Show("第二条", 2);
    rig.Frame();
    EXPECT_FALSE(text->Wrap());
    EXPECT_FLOAT_EQ(panelRect().size.y, oneLine);
}

TEST(ParticleSystem, BurstsFallAwayAndRestartFromTheBeginning) {
    UiTestRig rig;
    GameObject* canvas = rig.MakeCanvas();
    auto* rt = UiTestRig::Box("Confetti", canvas, {0.5f, 0.5f}, {0, 0}, {10, 10});
    auto* confetti = rt->gameObject()->AddComponent<ParticleSystem>();
    confetti->SetBurstCount(40);
    confetti->SetLifetime(1);
    confetti->Play();
    EXPECT_EQ(confetti->ParticleCount(), 40u);
    confetti->Play();  // still playing: no second burst
    EXPECT_EQ(confetti->ParticleCount(), 40u);
    rig.Frame(30);
    EXPECT_TRUE(confetti->IsPlaying());
    EXPECT_EQ(Painted(rig).size(), 40u);
    // Replaces the 30-frame-old burst instead of adding to it, so the count is 40 and not 80. The
    // 61 frames that follow are one more than the new burst's one-second life.
    confetti->Restart();
    EXPECT_EQ(confetti->ParticleCount(), 40u);
    rig.Frame(61);
    EXPECT_FALSE(confetti->IsPlaying());
    confetti->Play();
    confetti->Stop();
    EXPECT_EQ(confetti->ParticleCount(), 0u);
}
