/*
 * Checks how colour-tagged strings become styled characters and how those characters are laid out
 * as quads. The parser test needs no scene; each layout test builds its own rig and canvas, puts a
 * Text in a box of known size and reads the quads back. Expected positions come from
 * ApproximateTextMetrics or from counting ideographs as wide as the font size, so box width, font
 * size and expected indices have to change together.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "UiTestRig.h"
#include "engine/text/Utf.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/text/ApproximateTextMetrics.h"

using namespace engine;

namespace {

// Drops the colours and converts the joined code points once, so a comparison shows only which
// characters were kept.
std::string Plain(const std::vector<StyledChar>& chars) {
    std::u32string s;
    for (const auto& c : chars) s += c.code;
    return Utf32ToUtf8(s);
}

}  // namespace

TEST(RichText, ColourTagsNestAndAnythingMalformedStaysAsText) {
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1};
    struct Case {
        const char* input;
        const char* shown;
    };
    // In "<<color=#00ff00>x</color>" the first "<" opens no tag and stays as text, while the
    // second starts a valid one, which leaves "<x".
    for (const Case& c : std::vector<Case>{
             {"plain", "plain"},
             {"<color=#ff0000>红</color>", "红"},
             {"a<color=#ff0000>b<color=#00ff00>c</color>d</color>e", "abcde"},
             {"<color=#ff0000>unclosed", "<color=#ff0000>unclosed"},
             {"stray</color>", "stray</color>"},
             {"<color=#zz0000>x</color>", "<color=#zz0000>x</color>"},
             {"<color=#ff00>x</color>", "<color=#ff00>x</color>"},
             {"<b>bold</b>", "<b>bold</b>"},
             {"a < b > c", "a < b > c"},
             {"<<color=#00ff00>x</color>", "<x"},
             {"<color=#ff0000>", "<color=#ff0000>"},
             {"<color=\"#ff0000\">q</color>", "q"},
             {"", ""},
         }) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(Plain(RichText::Parse(c.input)), c.shown);
    }
    // Ending in x also shows that the named colour was taken as a tag: had it stayed as text, the
    // last character would be ">".
    EXPECT_EQ(Plain(RichText::Parse("\xff\xfe<color=red>x</color>")).back(), 'x');  // bad UTF-8 survives
    const auto nested = RichText::Parse("a<color=#ff0000>b<color=#00ff00>c</color>d</color>e");
    // Indices count shown characters, here "abcde": d is red again because closing the inner tag
    // restores the outer colour.
    EXPECT_EQ(nested[0].color, std::nullopt);
    EXPECT_EQ(nested[1].color, red);
    EXPECT_EQ(nested[2].color, green);
    EXPECT_EQ(nested[3].color, red);
    EXPECT_EQ(nested[4].color, std::nullopt);
    // The single closing tag pairs with the nearest opening one.
    const auto half = RichText::Parse("<color=#ff0000><color=#00ff00>x</color>");  // the outer one is unclosed
    EXPECT_EQ(Plain(half), "<color=#ff0000>x");
    EXPECT_EQ(half.back().color, green);
    EXPECT_EQ(Plain(RichText::Parse("<color=#ff0000>x</color>", false)), "<color=#ff0000>x</color>");

    // Nesting this deep would strain the stack of a parser that recursed once per level.
    std::string deep;
    for (int i = 0; i < 5000; ++i) deep += "<color=#ff0000>";
    deep += "x";
    for (int i = 0; i < 5000; ++i) deep += "</color>";
    EXPECT_EQ(Plain(RichText::Parse(deep)), "x");
}

TEST(Text, CharacterCentresFollowTheLayoutAndTheTransform) {
    UiTestRig rig({540, 960});  // scale 0.5
    GameObject* canvas = rig.MakeCanvas();
    auto* rt = UiTestRig::Box("Pinyin", canvas, {0.5f, 0.5f}, {0, 0}, {400, 100});
    Text* text = rt->gameObject()->AddComponent<Text>();
    text->SetFontSize(50);
    text->SetAlignment(TextAnchor::MiddleCenter);
    // Tags take no index: h, a and o are characters 0, 1 and 2.
    text->SetText("<color=#ff0000>h</color>ao");
    rig.Frame();
    ASSERT_EQ(text->CharacterCount(), 3);
    const ApproximateTextMetrics metrics;
    const float advance = metrics.Advance('a', 50);
    const Vector2 center = text->GetCharWorldCenter(1);
    EXPECT_NEAR(center.x, 270, 0.01f);                                                           // the middle of three equal advances, at the canvas centre
    EXPECT_NEAR(text->GetCharWorldCenter(2).x - text->GetCharWorldCenter(0).x, advance, 0.01f);  // 2 x 0.5
    const float lineMiddle = (metrics.Ascent(50) + metrics.Descent(50)) / 2;
    // Quads are in canvas units and the result is in pixels, so the offset from the box centre is
    // halved before it is added to the canvas centre, 960 / 2 = 480.
    EXPECT_NEAR(center.y, 480 + (text->CharQuad(1).min.y + lineMiddle) * 0.5f, 0.01f);
    // Caught by hand because the exact message is compared too; 3 is the first index past the end.
    try {
        text->GetCharWorldCenter(3);
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "字符索引 3 超出范围，文本字符数量为 3");
    }
    EXPECT_THROW(text->GetCharWorldCenter(-1), std::out_of_range);
}

TEST(Text, ForcedLayoutWorksWhileInactiveAndWrapsLines) {
    UiTestRig rig;
    GameObject* canvas = rig.MakeCanvas();
    auto* rt = UiTestRig::Box("Words", canvas, {0, 1}, {0, 0}, {300, 100});
    Text* text = rt->gameObject()->AddComponent<Text>();
    text->SetFontSize(100);
    rt->gameObject()->SetActive(false);
    text->SetText("好久不见了");  // 5 ideographs of 100 in 300: lines of 3 and 2
    text->ForceMeshUpdate();
    ASSERT_EQ(text->CharacterCount(), 5);
    EXPECT_FLOAT_EQ(text->CharQuad(3).min.x, text->CharQuad(0).min.x);
    EXPECT_LT(text->CharQuad(3).min.y, text->CharQuad(0).min.y);
    // No forced update follows, so reading a quad has to bring the layout up to date. Index 4 is
    // the space, which stays on the first line, and 5 is the first b.
    text->SetText("aaaa bbbb");  // a Latin word moves whole to the next line
    EXPECT_FLOAT_EQ(text->CharQuad(5).min.x, text->CharQuad(0).min.x);
    EXPECT_EQ(text->CharQuad(4).min.y, text->CharQuad(0).min.y);
    text->SetText("a\n\nb");
    // Both line breaks count as characters, and the empty line between them takes full height,
    // hence three lines below.
    EXPECT_EQ(text->CharacterCount(), 4);
    const ApproximateTextMetrics metrics;
    const float line = metrics.Ascent(100) + metrics.Descent(100);
    EXPECT_NEAR(text->PreferredSize().y, 3 * line, 0.01f);
}

// Chinese line breaking: no line starts with closing punctuation or ends with opening punctuation;
// the character before moves down with it. Three ideographs of 100 fit a line of 300.
TEST(Text, LinesBreakByTheRulesOfChinesePunctuation) {
    UiTestRig rig;
    GameObject* canvas = rig.MakeCanvas();
    auto* rt = UiTestRig::Box("Words", canvas, {0, 1}, {0, 0}, {300, 400});
    Text* text = rt->gameObject()->AddComponent<Text>();
    text->SetFontSize(100);
    struct Case {
        const char* text;
        int firstOfSecondLine;
    };
    // In "好久不，见了" three characters fit, but the comma may not start a line, so 不 goes down with it
    // and the break falls at 2. In "好久（不见" the bracket fits as third, yet may not end the line, so
    // it moves down itself.
    for (const Case& c : {Case{"好久不见了", 3}, Case{"好久不，见了", 2}, Case{"好久不。", 2}, Case{"好久（不见", 2},
                          Case{"好久不）见", 2}}) {
        text->SetText(c.text);
        text->ForceMeshUpdate();
        const int second = c.firstOfSecondLine;
        EXPECT_FLOAT_EQ(text->CharQuad(second).min.x, text->CharQuad(0).min.x) << c.text;
        EXPECT_LT(text->CharQuad(second).min.y, text->CharQuad(0).min.y) << c.text;
        // With the character before still on the first line, the break is pinned to exactly this
        // index.
        EXPECT_EQ(text->CharQuad(second - 1).min.y, text->CharQuad(0).min.y) << c.text;
    }
}
