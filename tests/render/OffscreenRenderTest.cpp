#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>

#include "RenderRig.h"
#include "engine/core/SceneManager.h"
#include "engine/host/OffscreenHost.h"
#include "engine/render/FontSet.h"
#include "engine/render/TextPicture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/gallery/GalleryScene.h"

using namespace engine;

namespace {

// Anchors and pivot sit at the top-left corner, so the position is the offset from the canvas's
// top-left and a negative y goes down. At size 160 and {40, -40} the box is 400x256 units,
// starting 20 pixels in from both edges.
Text* PlaceText(GameObject* canvas, const std::string& name, const std::string& text, Vector2 position, float size) {
    RectTransform* rt = RectTransform::Create(name, canvas);
    rt->SetAnchors({0, 1}, {0, 1});
    rt->SetPivot({0, 1});
    rt->SetAnchoredPosition(position);
    rt->SetSizeDelta({400, size * 1.6f});
    Text* t = rt->gameObject()->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetColor(Color::Black());
    return t;
}

// The screen rectangle (top-left origin, half-open) of a character's quad, at a 540x960 screen.
struct PixelBox {
    int x0, y0, x1, y1;
};
// Takes the quad from the text's own space to world corners, then flips y, so the world's top edge
// becomes y0. The casts cut fractions off, and the + 1 keeps a partly covered last pixel inside
// the half-open box: world x from 20.0 to 99.5 gives x0 = 20 and x1 = 100. The tests call it after
// a frame.
PixelBox QuadOnScreen(Text* text, int index) {
    const Rect local = text->CharQuad(index);
    const RectGeometry g = RectTransform::Of(text->gameObject())->Geometry();
    const Rect world = Rect::FromCorners(g.ToWorld(local.min), g.ToWorld(local.Max()));
    return {static_cast<int>(world.min.x), static_cast<int>(960 - world.Max().y), static_cast<int>(world.Max().x) + 1,
            static_cast<int>(960 - world.min.y) + 1};
}

}  // namespace

TEST(OffscreenRender, AGreenBoxIsGreenAtItsCentre) {
    RenderRig rig;
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    RectTransform* box = RectTransform::Create("Box", canvas);
    box->SetAnchoredPosition({0, 0});
    box->SetSizeDelta({200, 200});  // 100 px square at the screen's centre
    box->gameObject()->AddComponent<Image>()->SetColor({0, 1, 0, 1});
    rig.Frame();
    const Picture shot = rig.renderer->Capture();
    ASSERT_EQ(shot.Width(), 540);
    ASSERT_EQ(shot.Height(), 960);
    EXPECT_EQ(RenderRig::At(shot, 270, 480), (Rgb{0, 255, 0}));
    EXPECT_EQ(RenderRig::At(shot, 222, 480), (Rgb{0, 255, 0}));
    EXPECT_EQ(RenderRig::At(shot, 215, 480), (Rgb{255, 255, 255}));
    EXPECT_EQ(RenderRig::At(shot, 10, 10), (Rgb{255, 255, 255}));
}

TEST(OffscreenRender, HanziAndPinyinMarksPutInkInsideTheirQuads) {
    RenderRig rig;
    ASSERT_TRUE(rig.renderer->HasFonts());
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    Text* hanzi = PlaceText(canvas, "Hanzi", "好", {40, -40}, 160);
    Text* marks = PlaceText(canvas, "Marks", "ˇ ǎ ü ı", {40, -400}, 120);
    rig.Frame();
    const Picture shot = rig.renderer->Capture();
    rig.SavePng("render-glyphs.png");

    const PixelBox h = QuadOnScreen(hanzi, 0);
    EXPECT_GT(RenderRig::InkIn(shot, h.x0, h.y0, h.x1, h.y1), 500);
    EXPECT_EQ(RenderRig::InkIn(shot, h.x1 + 4, h.y0, h.x1 + 80, h.y1), 0);  // nothing to its right
    for (int index : {0, 2, 4, 6}) {
        SCOPED_TRACE(index);
        const PixelBox m = QuadOnScreen(marks, index);
        EXPECT_GT(RenderRig::InkIn(shot, m.x0, m.y0, m.x1, m.y1), 40);
    }
    // The caron sits high in its line: the lower half of its quad stays clean.
    const PixelBox caron = QuadOnScreen(marks, 0);
    const int middle = (caron.y0 + caron.y1) / 2;
    EXPECT_GT(RenderRig::InkIn(shot, caron.x0, caron.y0, caron.x1, middle), 40);
    EXPECT_EQ(RenderRig::InkIn(shot, caron.x0, middle + 4, caron.x1, caron.y1), 0);
}

TEST(FontSet, CharactersTheCjkFontLacksComeFromTheLatinFont) {
    FontSet fonts;
    ASSERT_GE(fonts.FaceCount(), 2u);
    EXPECT_NE(fonts.FaceFile(fonts.FaceFor(U'好')).find("NotoSansCJK"), std::string::npos);
    EXPECT_NE(fonts.FaceFile(fonts.FaceFor(U'\u0131')).find("DejaVuSans"), std::string::npos);  // dotless i
    for (char32_t c : {U'ˉ', U'ˊ', U'ˇ', U'ˋ', U'ü', U'ǚ', U'ā'}) EXPECT_GT(fonts.Advance(c, 100), 10) << static_cast<int>(c);
    EXPECT_EQ(&TextMetrics::Current(), &fonts);
}

// Every size is drawn through one font per face, resized as asked: a line drawn again after other
// sizes comes out as it first did.
TEST(FontSet, ALineDrawnAtManySizesInTurnComesOutTheSameAtEach) {
    FontSet fonts;
    ASSERT_FALSE(fonts.Empty());
    const std::array<int, 4> sizes{12, 40, 41, 96};
    std::vector<std::vector<std::uint8_t>> first;
    for (int round = 0; round < 2; ++round)
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            const auto line = TextPicture::Line("谐音 Tandle ǚ", sizes[i], Color::Black());
            ASSERT_TRUE(line) << sizes[i];
            EXPECT_GE(line->Height(), sizes[i]) << sizes[i];
            const auto bytes = std::size_t(line->Width()) * std::size_t(line->Height()) * 4;
            std::vector<std::uint8_t> pixels(line->Pixels(), line->Pixels() + bytes);
            if (round == 0) first.push_back(std::move(pixels));
            else EXPECT_EQ(pixels, first[i]) << sizes[i];
        }
}

// A line outside a frame: drawn in its colour with the live fonts (the hanzi and the Latin letters
// both inked), nothing without fonts.
TEST(TextPicture, DrawsALineInItsColourWithTheLiveFonts) {
    // This must run before the FontSet below is constructed, since it checks the case without live
    // fonts.
    EXPECT_FALSE(TextPicture::Line("谐音 Tandle", 40, Color::Black()));
    FontSet fonts;
    ASSERT_FALSE(fonts.Empty());
    const Color red{1, 0, 0, 1};
    const auto line = TextPicture::Line("谐音 Tandle ǚ", 40, red);
    ASSERT_TRUE(line);
    EXPECT_GT(line->Width(), 200);
    EXPECT_GE(line->Height(), 40);
    int inked = 0, solid = 0;
    for (int i = 0; i < line->Width() * line->Height(); ++i) {
        const std::uint8_t* p = line->Pixels() + static_cast<std::size_t>(i) * 4;
        // Wholly transparent pixels are skipped, because the colour check is only for pixels that
        // show ink.
        if (p[3] == 0) continue;
        ++inked;
        solid += p[3] == 255;
        // The colour is not multiplied by the alpha: a half-covered edge pixel still holds 255, 0,
        // 0 and only its fourth byte is lower.
        ASSERT_EQ((std::array<int, 3>{p[0], p[1], p[2]}), (std::array<int, 3>{255, 0, 0})) << i;
    }
    // Fully opaque pixels show that the strokes have a solid core, not just faint edges.
    EXPECT_GT(solid, 100);
    EXPECT_FALSE(TextPicture::Line("", 40, red));
}

TEST(OffscreenRender, UnchangedFramesAreNotDrawnAgainAndChangedTextRendersOnlyItself) {
    RenderRig rig;
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    Text* a = PlaceText(canvas, "A", "第一行 one", {20, -20}, 60);
    PlaceText(canvas, "B", "第二行 two", {20, -200}, 60);
    rig.Frame();
    const auto drawn = rig.renderer->FramesDrawn();
    const auto renders = rig.renderer->TextRenders();
    rig.Frame(5);
    EXPECT_EQ(rig.renderer->FramesDrawn(), drawn);
    EXPECT_EQ(rig.renderer->TextRenders(), renders);
    a->SetText("第一行 uno");
    rig.Frame();
    EXPECT_EQ(rig.renderer->FramesDrawn(), drawn + 1);
    EXPECT_EQ(rig.renderer->TextRenders(), renders + 1);  // only the changed Latin piece
}

// A frame drawn only where it changed has the pixels of the same frame drawn in full: texts changed,
// grown, shrunk, moved, emptied, a box recoloured, faded and removed.
TEST(OffscreenRender, RedrawingOnlyWhatChangedGivesTheSamePixelsAsAFullRedraw) {
    RenderRig rig;
    GalleryScene::BuildWith(GalleryScene::DefaultListRows);
    rig.Frame(2);
    Text* title = GameObject::Find("Canvas/Title/Title")->GetComponent<Text>();
    GameObject* box = GameObject::Find("Canvas/Boxes/Box1");
    // The changes add up: each one works on the scene the earlier ones left. The box is therefore
    // recoloured and faded before it is switched off, as a hidden box would show neither.
    const std::vector<std::function<void()>> changes{
        [&] { title->SetText("Tandle 控件 · 变了"); },
        [&] { title->SetText("短"); },
        [&] { title->SetText(""); },
        [&] { RectTransform::Of(GameObject::Find("Canvas/Progress"))->SetAnchoredPosition({40, -600}); },
        [&] { box->GetComponent<Image>()->SetColor({0.1f, 0.2f, 0.9f, 1}); },
        [&] { box->GetComponent<Image>()->SetColor({0.1f, 0.2f, 0.9f, 0.4f}); },
        [&] { box->SetActive(false); },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        changes[i]();
        // Read afresh in each round, because the full redraw further down adds to the counter too.
        const auto drawn = rig.renderer->FramesDrawn();
        rig.Frame();
        EXPECT_EQ(rig.renderer->FramesDrawn(), drawn + 1) << i;
        const Picture partial = rig.renderer->Capture();
        // Without this the next frame would have no change to draw, and the partial picture would
        // be compared with itself.
        rig.renderer->Invalidate();
        rig.Frame();
        const Picture full = rig.renderer->Capture();
        ASSERT_EQ(partial.Width(), full.Width());
        int differing = 0;
        for (int y = 0; y < full.Height(); ++y)
            for (int x = 0; x < full.Width(); ++x) differing += RenderRig::At(partial, x, y) == RenderRig::At(full, x, y) ? 0 : 1;
        EXPECT_EQ(differing, 0) << "change " << i;
    }
}

// Stepping through levels shows a new picture each time; the textures of pictures no longer shown and
// released go at once, not after hundreds of frames.
// A translucent box (a panel's mask) blends over what lies below it, inside its clip only, as the
// software renderer's arithmetic gives it.
TEST(OffscreenRender, ATranslucentBoxBlendsOverWhatIsBelowWithinItsClip) {
    RenderRig rig;
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    RectTransform* clip = RectTransform::Create("Clip", canvas);
    clip->SetSizeDelta({400, 400});  // 200 px square at the centre
    clip->gameObject()->AddComponent<RectMask>();
    RectTransform* box = RectTransform::Create("Box", clip->gameObject());
    box->SetSizeDelta({2000, 2000});
    box->gameObject()->AddComponent<Image>()->SetColor({1, 0, 0, 0.5f});
    rig.Frame();
    const Picture shot = rig.renderer->Capture();
    EXPECT_EQ(RenderRig::At(shot, 270, 480), (Rgb{255, 127, 127}));
    EXPECT_EQ(RenderRig::At(shot, 172, 480), (Rgb{255, 127, 127}));
    EXPECT_EQ(RenderRig::At(shot, 160, 480), (Rgb{255, 255, 255}));
}

// The middle of a nine-sliced box, a few pixels of one colour, is filled however large it is drawn,
// tinted as its picture would be; the corners keep their own pixels.
TEST(OffscreenRender, ANineSlicedBoxOfOneColourFillsItsMiddleTinted) {
    RenderRig rig;
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    RectTransform* box = RectTransform::Create("Box", canvas);
    box->SetSizeDelta({600, 600});  // 300 px square at the screen's centre
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < 8 * 8; ++i) {
        const bool corner = i == 0;  // the top-left pixel alone differs
        for (std::uint8_t v : {std::uint8_t(corner ? 0 : 200), std::uint8_t(100), std::uint8_t(50), std::uint8_t(255)}) pixels.push_back(v);
    }
    Image* image = box->gameObject()->AddComponent<Image>();
    image->SetSprite(std::make_shared<const Picture>(8, 8, std::move(pixels)));
    image->SetType(Image::Type::Sliced);
    image->SetBorder({3, 3, 3, 3});
    image->SetColor({1, 0.5f, 1, 1});
    rig.Frame();
    const Picture shot = rig.renderer->Capture();
    EXPECT_EQ(RenderRig::At(shot, 270, 480), (Rgb{200, 50, 50}));
    EXPECT_EQ(RenderRig::At(shot, 400, 600), (Rgb{200, 50, 50}));
    EXPECT_LT(RenderRig::At(shot, 120, 330).r, 200);  // the corner's dark pixel, resampled
}

// Stepping through levels shows a new picture each time; the textures of pictures no longer shown and
// released go at once, not after hundreds of frames.
TEST(OffscreenRender, APictureReleasedAndNoLongerShownLosesItsTexture) {
    RenderRig rig;
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    RectTransform* rt = RectTransform::Create("Picture", canvas);
    rt->SetSizeDelta({200, 200});
    Image* image = rt->gameObject()->AddComponent<Image>();
    for (int level = 0; level < 20; ++level) {
        // The picture is handed over as a temporary, so the test holds no reference that would
        // keep it from being released when the next one takes its place. Four bytes per pixel all
        // get the level's number, so level 0 is wholly transparent and still has its texture.
        image->SetSprite(std::make_shared<const Picture>(64, 64, std::vector<std::uint8_t>(64 * 64 * 4, std::uint8_t(level))));
        rig.Frame();
        // One and not two: the previous picture's texture is gone within the same frame that first
        // shows the new one.
        EXPECT_EQ(rig.renderer->PictureTextures(), 1u) << "at level " << level;
    }
    image->SetSprite(nullptr);
    rig.Frame();
    EXPECT_EQ(rig.renderer->PictureTextures(), 0u);
}

TEST(OffscreenRender, TheGalleryRenders) {
    RenderRig rig;
    GalleryScene::BuildWith(GalleryScene::DefaultListRows);
    rig.Frame(3);
    const Picture shot = rig.renderer->Capture();
    const std::string path = rig.SavePng("render-gallery.png");
    EXPECT_TRUE(std::filesystem::exists(path));
    // The first box is green near its corner; its character is white ink at its centre.
    const Rect box = RectTransform::Of(GameObject::Find("Canvas/Boxes/Box0"))->WorldRect();
    // The world minimum is the bottom-left corner, so this probe lies four pixels right of it and
    // four up, clear of the edge and of the character in the middle.
    EXPECT_EQ(RenderRig::At(shot, static_cast<int>(box.min.x) + 4, 960 - static_cast<int>(box.min.y) - 4), (Rgb{106, 170, 100}));
    const Rect character = RectTransform::Of(GameObject::Find("Canvas/Boxes/Box0/Char"))->WorldRect();
    int white = 0;
    // The rows run from the flipped top edge to the flipped bottom edge; swapping the two would
    // make the loop empty and the count zero.
    for (int x = static_cast<int>(character.min.x); x < static_cast<int>(character.Max().x); ++x)
        for (int y = 960 - static_cast<int>(character.Max().y); y < 960 - static_cast<int>(character.min.y); ++y)
            white += RenderRig::At(shot, x, y) == Rgb{255, 255, 255} ? 1 : 0;
    EXPECT_GT(white, 300);
    // The tone mark stands over the vowel of its syllable.
    const Vector2 tone = RectTransform::Of(GameObject::Find("Canvas/Boxes/Box0/Tone"))->WorldPosition();
    // Index 1 is the second letter of the syllable, counted from zero.
    const Vector2 vowel = GameObject::Find("Canvas/Boxes/Box0/Pinyin")->GetComponent<Text>()->GetCharWorldCenter(1);
    EXPECT_NEAR(tone.x, vowel.x, 0.5f);
    EXPECT_NEAR(tone.y, vowel.y, 0.5f);
}

TEST(OffscreenHost, WithAFakeClockRunsTheSameFramesEveryTime) {
    const std::string script = std::string(TANDLE_BINARY_DIR) + "/fake-clock.script";
    {
        std::FILE* f = std::fopen(script.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("wait 1\nclick Canvas/Buttons/ConfettiButton\nwait 0.25s\nexpect-text Canvas/InputField\n", f);
        std::fclose(f);
    }
    std::vector<std::uint8_t> first;
    for (int run = 0; run < 2; ++run) {
        FakeClock clock;
        Runtime runtime(clock);
        SceneManager::RegisterScene(GalleryScene::Name, GalleryScene::Build);
        SceneManager::LoadScene(GalleryScene::Name);
        HostOptions options;
        options.clock = &clock;
        options.scriptPath = script;
        const std::string shot = std::string(TANDLE_BINARY_DIR) + "/fake-clock-" + std::to_string(run) + ".png";
        options.screenshotPath = shot;
        OffscreenHost host(options);
        ASSERT_EQ(host.Run(runtime, {}), 0);
        EXPECT_GT(clock.Now(), 0.25);  // the wait passed in fake time, not in real time
        EXPECT_LT(clock.Now(), 0.35);
        std::FILE* png = std::fopen(shot.c_str(), "rb");
        ASSERT_NE(png, nullptr);
        std::vector<std::uint8_t> bytes(1 << 20);
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), png));
        std::fclose(png);
        if (run == 0) first = bytes;
        else EXPECT_EQ(bytes, first);
    }
}
