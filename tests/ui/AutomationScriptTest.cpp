/*
 * Turns small text scripts into command lists and plays them against a live UI, checking the
 * parsed values, the exact error texts and the effect on the screen. Parsing comes first and
 * reports a bad line through an error string. ScriptRig then gives the parsed script to a runner
 * that is stepped in the input stage of each frame. A step that fails logs one error with script
 * name and line, so the tests read both the result of Play and the captured log. The overlapping
 * boxes built in the rig's constructor are shared by the runner tests, and several expected
 * coordinates depend on them.
 */
#include <gtest/gtest.h>

#include "UiTestRig.h"
#include "engine/host/Clipboard.h"
#include "engine/core/Log.h"
#include "engine/host/AutomationScript.h"
#include "engine/host/ScriptRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;

TEST(AutomationScript, ReadsEveryCommandAndNamesTheBadLine) {
    std::string error;
    const auto script = AutomationScript::Parse(
        "# comment\n\nclick Canvas/Button\ntype ni hao\nkey enter\nwait 3\nwait 1.5s\nshot out.png\n"
        "expect-text Canvas/Label 你好 世界\nexpect-text Canvas/Empty\nresize 1688x780\n",
        "demo.script", error);
    ASSERT_TRUE(script) << error;
    using Kind = ScriptCommand::Kind;
    const auto& c = script->Commands();
    // Eleven lines give nine commands: the comment and the blank line produce none.
    ASSERT_EQ(c.size(), 9u);
    EXPECT_EQ(c[0].kind, Kind::Click);
    // Lines count from 1 and include the skipped ones, so the number matches what an editor shows
    // for the script.
    EXPECT_EQ(c[0].line, 3);
    // The rest of the line is one argument, so text to type may hold spaces.
    EXPECT_EQ(c[1].target, "ni hao");
    EXPECT_EQ(c[2].key, Key::Enter);
    // Both forms of wait share `amount`; the kind tells frames (3) from seconds (1.5), so it has
    // to be looked at first.
    EXPECT_EQ(c[3].amount, 3);
    EXPECT_EQ(c[4].kind, Kind::WaitSeconds);
    EXPECT_EQ(c[4].amount, 1.5);
    EXPECT_EQ(c[5].target, "out.png");
    // Only the first space divides: the path goes before it, and the expected text after it keeps
    // its own spaces.
    EXPECT_EQ(c[6].text, "你好 世界");
    // With no text after the path the command is still valid and expects the label to be empty.
    EXPECT_EQ(c[7].text, "");
    EXPECT_EQ(c[8].kind, Kind::Resize);
    EXPECT_EQ(c[8].at.x, 1688);
    EXPECT_EQ(c[8].at.y, 780);

    struct Bad {
        const char* text;
        const char* error;
    };
    // The pairs cover the edges of each argument. "nans" and "1e30" matter because a lenient
    // number parser could accept them, as "nan" with the unit s and as a count too large for
    // frames. "wait 1.5" is refused because frames are whole, though "wait 1.5s" is fine.
    for (const Bad& bad : std::vector<Bad>{
             {"wait 1\njump Canvas", "s:2: unknown command 'jump'"},
             {"key f13", "s:1: unknown key 'f13'"},
             {"wait soon", "s:1: wait needs a whole number of frames or seconds like 1.5s, not 'soon'"},
             {"wait 1.5", "s:1: wait needs a whole number of frames or seconds like 1.5s, not '1.5'"},
             {"wait -2s", "s:1: wait needs a whole number of frames or seconds like 1.5s, not '-2s'"},
             {"wait 1e30", "s:1: wait needs a whole number of frames or seconds like 1.5s, not '1e30'"},
             {"wait nans", "s:1: wait needs a whole number of frames or seconds like 1.5s, not 'nans'"},
             {"click", "s:1: click needs an argument"},
             {"expect-inside Canvas/Button", "s:1: expect-inside needs an object path and the outer one's, not 'Canvas/Button'"},
             {"type", "s:1: type needs the text to type"},
             {"click-at Canvas/Button 0.5", "s:1: click-at needs an object path and two fractions from 0 to 1 like 0.1 0.5, not 'Canvas/Button 0.5'"},
             {"click-at Canvas/Button 1.5 0", "s:1: click-at needs an object path and two fractions from 0 to 1 like 0.1 0.5, not 'Canvas/Button 1.5 0'"},
             {"expect-sizes 48", "s:1: expect-sizes needs two sizes in dp like 48 12, not '48'"},
             {"expect-in-sight", "s:1: expect-in-sight needs an argument"},
             {"resize 1280", "s:1: resize needs a size in pixels like 1280x720, not '1280'"},
             {"resize 0x720", "s:1: resize needs a size in pixels like 1280x720, not '0x720'"},
             {"resize 1280x720.5", "s:1: resize needs a size in pixels like 1280x720, not '1280x720.5'"},
             {"resize 99999x720", "s:1: resize needs a size in pixels like 1280x720, not '99999x720'"},
         }) {
        // The same error string is used again for each script, so the check below also shows that
        // an old message is replaced.
        EXPECT_FALSE(AutomationScript::Parse(bad.text, "s", error));
        EXPECT_EQ(error, bad.error);
    }
    // A file that cannot be read is reported in the same way as a bad line: no script, and the
    // reason in `error`.
    EXPECT_FALSE(AutomationScript::Load("/nonexistent/x.script", error));
    EXPECT_EQ(error, "cannot read the script /nonexistent/x.script: it does not exist");
}

namespace {

// The button covers x 0 to 200 and the cover, added later and so on top, x 50 to 250. Only the
// left quarter of the button can be clicked, and its centre at x 100 is hidden. Moving either box
// changes the results of the click, inside and in-sight tests.
struct ScriptRig : UiTestRig {
    int clicks = 0;
    // Empty unless a test sets it, which stands for a host that cannot change its size. Play
    // passes it on, so it has to be set before Play is called.
    ScriptRunner::Resizer resizer;
    ScriptRig() {
        GameObject* canvas = MakeCanvas();
        auto* button = Box("Button", canvas, {0, 0}, {0, 0}, {200, 100});
        button->gameObject()->AddComponent<Image>();
        auto* clickable = button->gameObject()->AddComponent<Button>();
        // The listener holds `this`, so the rig has to stay where it was built.
        clickable->Listen(clickable->OnClick, [this] { ++clicks; });
        auto* cover = Box("Cover", canvas, {0, 0}, {50, 0}, {200, 100});  // over the button's centre
        cover->gameObject()->AddComponent<Image>();
        auto* label = Box("Label", canvas, {1, 1}, {0, 0}, {200, 100});
        label->gameObject()->AddComponent<Text>()->SetText("你好");
        // Runs one frame before any script, so the first command meets a UI that has already been
        // through a frame.
        Frame();
    }

    // Plays the script to its end (or for `frames`); returns whether it passed.
    bool Play(const std::string& text, int frames = 100) {
        std::string error;
        auto script = AutomationScript::Parse(text, "t.script", error);
        EXPECT_TRUE(script) << error;
        ScriptRunner runner(std::move(*script));
        runner.SetResizer(resizer);
        // Steps the script inside the frame, at the stage where input is taken, so a command takes
        // effect before the rest of that frame runs.
        runtime.Stages().input = [&] { runner.Step(ui); };
        // The frame limit keeps a script that waits too long from hanging the test.
        for (int i = 0; i < frames && !runner.Finished(); ++i) Frame();
        // Has to come after the last frame: it turns a script that is still unfinished into a
        // failure.
        runner.EndOfRun();
        // The stage function refers to the local runner, so it has to be cleared before the runner
        // goes out of scope and a later frame calls it.
        runtime.Stages().input = nullptr;
        return !runner.Failed();
    }
};

}  // namespace

TEST(ScriptRunner, ClicksThroughHitTestingAndChecksTexts) {
    ScriptRig rig;
    LogCapture capture;
    EXPECT_TRUE(rig.Play("expect-text Canvas/Label 你好\nwait 5\nwait 0.05s\n"));
    EXPECT_FALSE(rig.Play("expect-text Canvas/Label 再见"));
    EXPECT_FALSE(rig.Play("wait 1\nclick Canvas/Button"));  // its centre is under the cover
    EXPECT_FALSE(rig.Play("click Canvas/Missing"));
    // At 0.9 of the width the point is x 180, which lies under the cover; at 0.1 it is x 20, left
    // of the cover's edge at 50.
    EXPECT_FALSE(rig.Play("click-at Canvas/Button 0.9 0.5"));  // the right side is covered too
    // A refused click reaches no button at all, neither the target nor one beneath the cover.
    EXPECT_EQ(rig.clicks, 0);
    EXPECT_TRUE(rig.Play("click-at Canvas/Button 0.1 0.5"));  // the left edge is not
    EXPECT_EQ(rig.clicks, 1);
    rig.clicks = 0;
    const auto errors = capture.Texts(LogLevel::Error);
    // One error for each of the four failed scripts; the two that passed logged nothing at this
    // level.
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_EQ(errors[0], "t.script:1: expect-text Canvas/Label: shows '你好', expected '再见'");
    EXPECT_EQ(errors[1], "t.script:2: click Canvas/Button: its centre is covered by Canvas/Cover");
    EXPECT_EQ(errors[2], "t.script:1: click Canvas/Missing: no active UI object at that path");
    EXPECT_FALSE(rig.Play("wait 1\nwait 50\nexpect-text Canvas/Label 你好", 10));
    EXPECT_EQ(capture.Texts(LogLevel::Error).back(), "t.script:2: the run ended before the script did");
    // An inactive object takes no part in hit testing, so the same click on the centre that failed
    // above now arrives.
    GameObject::Find("Canvas/Cover")->SetActive(false);
    EXPECT_TRUE(rig.Play("click Canvas/Button\nclick Canvas/Button"));
    EXPECT_EQ(rig.clicks, 2);
}

TEST(ScriptRunner, ChecksThatARectangleLiesWithinAnother) {
    ScriptRig rig;
    LogCapture capture;
    EXPECT_TRUE(rig.Play("expect-inside Canvas/Button Canvas\nexpect-inside Canvas/Label Canvas"));
    // The cover ends at x 250 and the button at x 200, so it is 50 pixels too wide on that side
    // even though the heights agree.
    EXPECT_FALSE(rig.Play("expect-inside Canvas/Cover Canvas/Button"));  // it sticks out to the right
    EXPECT_FALSE(rig.Play("expect-inside Canvas/Missing Canvas"));
    const auto errors = capture.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("t.script:1: expect-inside Canvas/Cover: its rectangle"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("is not within Canvas/Button's"), std::string::npos) << errors[0];
    EXPECT_EQ(errors[1], "t.script:1: expect-inside Canvas/Missing: no active UI object at Canvas/Missing");
}

// Without a video system the clipboard keeps its text for the run; "\n" in the script is a line break.
// A resize reaches the host, and the frame it runs in is laid out at the new size; a host that
// cannot take the size fails the step.
TEST(ScriptRunner, ResizesTheScreenThroughTheHost) {
    ScriptRig rig;
    LogCapture capture;
    // No resizer is set yet, so the step fails and does not pass silently.
    EXPECT_FALSE(rig.Play("resize 1688x780"));
    EXPECT_EQ(capture.Texts(LogLevel::Error).back(), "t.script:1: resize 1688x780: this host cannot take that size");
    std::vector<Vector2> asked;
    // Only records the request and accepts it, without touching the UI itself.
    rig.resizer = [&](Vector2 size) {
        asked.push_back(size);
        return true;
    };
    EXPECT_TRUE(rig.Play("resize 1688x780"));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].x, 1688);
    // The callback changed nothing, so the new size reached the UI through the step and not
    // through the host.
    EXPECT_EQ(rig.ui.ScreenSize().y, 780);
}

TEST(ScriptRunner, ChecksTheClipboardWithLineBreaks) {
    ScriptRig rig;
    LogCapture capture;
    engine::Clipboard::SetText("第一行\n第二行");
    EXPECT_TRUE(rig.Play("expect-clipboard 第一行\\n第二行"));
    // The whole text has to match; the first line alone is not enough.
    EXPECT_FALSE(rig.Play("expect-clipboard 第一行"));
    EXPECT_EQ(capture.Texts(LogLevel::Error).back(), "t.script:1: expect-clipboard: holds '第一行\n第二行', expected '第一行'");
}

// In sight: on screen, inside its masks and clear of the named covers that show. Sizes: every button
// and text shown, measured in pixels as laid out (the rig's screen is the canvas at scale 1).
TEST(ScriptRunner, ChecksWhatIsInSightAndTheSizesShown) {
    ScriptRig rig;
    LogCapture capture;
    // Placed 50 pixels beyond the left edge but well within the height, so that a partly visible
    // object counts as out of sight.
    UiTestRig::Box("Off", GameObject::Find("Canvas"), {0, 0}, {-50, 300}, {200, 100});
    GameObject::Find("Canvas/Label")->GetComponent<Text>()->SetFontSize(20);
    // The first path is the object to check and those after it are possible covers. The label sits
    // in another corner, so the cover does not touch it.
    EXPECT_TRUE(rig.Play("expect-in-sight Canvas/Label Canvas/Cover"));
    // A cover that does not exist is passed over, and the next one named is still checked and
    // found to overlap.
    EXPECT_FALSE(rig.Play("expect-in-sight Canvas/Button Canvas/Missing Canvas/Cover"));
    EXPECT_FALSE(rig.Play("expect-in-sight Canvas/Off"));
    GameObject::Find("Canvas/Cover")->SetActive(false);
    // The same cover is named again but is now inactive, so it hides nothing.
    EXPECT_TRUE(rig.Play("expect-in-sight Canvas/Button Canvas/Cover"));
    // The first number applies to buttons and the second to texts. The button's shorter side is
    // 100 and the label's font 20, so a size equal to the limit passes.
    EXPECT_TRUE(rig.Play("expect-sizes 100 20"));
    // Each of these two calls fails on one number only: 120 is more than the button's 100 with
    // text allowed from 12, then 24 is more than the label's 20 with buttons allowed from 48.
    EXPECT_FALSE(rig.Play("expect-sizes 120 12"));
    EXPECT_FALSE(rig.Play("expect-sizes 48 24"));
    const auto errors = capture.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_EQ(errors[0], "t.script:1: expect-in-sight Canvas/Button at (0,0)-(200,100): under Canvas/Cover at (50,0)-(250,100)");
    EXPECT_EQ(errors[1], "t.script:1: expect-in-sight Canvas/Off at (-50,300)-(150,400): beyond the screen's edge");
    EXPECT_EQ(errors[2], "t.script:1: expect-sizes: Canvas/Button: a button of 200x100 dp, under 120 dp");
    EXPECT_EQ(errors[3], "t.script:1: expect-sizes: Canvas/Label: text of 20.0 dp, under 24 dp");
}
