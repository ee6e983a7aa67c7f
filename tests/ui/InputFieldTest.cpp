#include <gtest/gtest.h>

#include <functional>

#include "UiTestRig.h"
#include "engine/assets/BuiltinResources.h"
#include "engine/pinyin/PinyinCandidates.h"
#include "engine/text/Utf.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PinyinKeyboard.h"
#include "engine/ui/Text.h"

using namespace engine;
using Reason = InputField::EndEditReason;

// The keyboard's height in pixels on a 1080-wide screen (canvas scale 1) and a 540-wide one.
constexpr int FullHeight = static_cast<int>(PinyinKeyboard::Height);
constexpr int HalfHeight = FullHeight / 2;

namespace {

struct FieldRig : UiTestRig {
    InputField* field;
    std::vector<std::string> changes;
    std::vector<std::pair<std::string, Reason>> ends;
    std::vector<int> heights;

    explicit FieldRig(Vector2 screen = {1080, 1920}) : UiTestRig(screen) {
        // The resource root and the candidate source are set before the field exists, so that it
        // works from the fixture's pinyin data.
        BuiltinResources::SetRoot(std::string(TANDLE_FIXTURE_DIR) + "/ui/Resources");
        PinyinCandidates::SetSharedSource("Pinyin/pinyin");
        GameObject* canvas = MakeCanvas();
        field = InputField::Build(canvas, "Field");
        auto* rt = RectTransform::Of(field->gameObject());
        rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rt->SetSizeDelta({800, 120});
        // Something that can be hit outside the field, so tapping another object can be told apart
        // from tapping on nothing.
        auto* other = Box("Elsewhere", canvas, {0, 1}, {0, 0}, {200, 200});
        other->gameObject()->AddComponent<Image>();
        field->Listen(field->OnValueChanged, [this](const std::string& t) { changes.push_back(t); });
        field->Listen(field->OnEndEdit, [this](const std::string& t, Reason r) { ends.emplace_back(t, r); });
        field->Listen(field->OnKeyboardHeightChanged, [this](int h) { heights.push_back(h); });
        Frame();
    }

    ~FieldRig() { runtime.Shutdown(); }  // while the recording vectors still live

    GameObject* KeyboardObject(const std::string& path) {
        return GameObject::Find("PinyinKeyboard/Panel/" + path);
    }
    // Sends the whole string as one text event, so a single call may carry several letters, spaces
    // or finished characters.
    void Type(const std::string& s) { ui.TextInput(s); }
};

}  // namespace

TEST(InputField, SelectingRaisesTheKeyboardAndReportsItsHeightInPixels) {
    FieldRig rig({540, 960});  // canvas scale 0.5
    rig.field->ActivateInputField();
    EXPECT_TRUE(rig.field->IsFocused());
    EXPECT_EQ(rig.heights, (std::vector<int>{HalfHeight}));
    EXPECT_EQ(rig.ui.Selected(), rig.field);
    rig.Frame();
    ASSERT_NE(rig.KeyboardObject("Row1/Key_q"), nullptr);
    rig.field->DeactivateInputField();
    rig.field->DeactivateInputField();  // already ended: no second event
    EXPECT_EQ(rig.heights, (std::vector<int>{HalfHeight, 0}));
    ASSERT_EQ(rig.ends.size(), 1u);
    EXPECT_EQ(rig.ends[0].second, Reason::ProgramDeselect);
    EXPECT_EQ(GameObject::Find("PinyinKeyboard"), nullptr);  // hidden
}

// The size changes while the keyboard is up: the next frame reports the new height without a 0 in
// between, since the keyboard was never lowered.
TEST(InputField, TheKeyboardHeightFollowsTheScreenSize) {
    FieldRig rig;
    rig.field->ActivateInputField();
    rig.ui.SetScreenSize({540, 960});
    rig.Frame();
    EXPECT_EQ(rig.heights, (std::vector<int>{FullHeight, HalfHeight}));
}

TEST(InputField, EveryWayOfEndingEditingHasItsReason) {
    struct Case {
        const char* name;
        std::function<void(FieldRig&)> end;
        Reason reason;
    };
    const std::vector<Case> cases{
        {"enter", [](FieldRig& r) { r.ui.KeyDown(Key::Enter); }, Reason::KeyboardDone},
        {"escape", [](FieldRig& r) { r.ui.KeyDown(Key::Escape); }, Reason::KeyboardCancel},
        {"tab", [](FieldRig& r) { r.ui.KeyDown(Key::Tab); }, Reason::KeyboardNext},
        {"tap elsewhere", [](FieldRig& r) { r.Click(GameObject::Find("Canvas/Elsewhere")); }, Reason::UserDeselect},
        {"tap on nothing", [](FieldRig& r) { r.Click(Vector2{1000, 1800}); }, Reason::UserDeselect},
        {"done key", [](FieldRig& r) { r.Click(r.KeyboardObject("Row4/Key_done")); }, Reason::KeyboardDone},
        {"hide key", [](FieldRig& r) { r.Click(r.KeyboardObject("Row4/Key_cancel")); }, Reason::KeyboardCancel},
        {"program", [](FieldRig& r) { r.field->DeactivateInputField(); }, Reason::ProgramDeselect},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FieldRig rig;
        rig.Click(rig.field->gameObject());  // a tap selects
        ASSERT_TRUE(rig.field->IsFocused());
        rig.Frame();
        rig.Type("好");
        c.end(rig);
        ASSERT_EQ(rig.ends.size(), 1u);
        EXPECT_EQ(rig.ends[0].first, "好");
        EXPECT_EQ(rig.ends[0].second, c.reason);
        EXPECT_FALSE(rig.field->IsFocused());
        EXPECT_EQ(rig.heights.back(), 0);
    }
}

TEST(InputField, PinyinKeysComposeAndSpaceOrATapPicks) {
    FieldRig rig;
    rig.field->ActivateInputField();
    rig.Frame();
    rig.Click(rig.KeyboardObject("Row2/Key_h"));
    rig.Type("ao");
    EXPECT_TRUE(rig.changes.empty());  // composing is not a change of the text
    EXPECT_EQ(rig.field->Composition(), "hao");
    rig.Frame();
    EXPECT_EQ(rig.KeyboardObject("Candidates/Candidate_0/Label")->GetComponent<Text>()->GetText(), "好");
    EXPECT_EQ(rig.KeyboardObject("Candidates/Composition/Label")->GetComponent<Text>()->GetText(), "hao");
    rig.ui.KeyDown(Key::Space);
    EXPECT_EQ(rig.field->GetText(), "好");
    rig.Type("jiu");
    rig.Frame();
    rig.Click(rig.KeyboardObject("Candidates/Candidate_0"));
    rig.Type("bu jian ");  // the space after "bu" picks 不
    EXPECT_EQ(rig.field->GetText(), "好久不见");
    EXPECT_EQ(rig.changes, (std::vector<std::string>{"好", "好久", "好久不", "好久不见"}));
    EXPECT_EQ(GameObject::Find("Canvas/Field/Text")->GetComponent<Text>()->GetText(), "好久不见");
    rig.ui.KeyDown(Key::Backspace);
    EXPECT_EQ(rig.field->GetText(), "好久不");
    EXPECT_TRUE(rig.field->IsFocused());  // keyboard keys never deselect
}

// Letters not yet picked stay with the field however editing ends, and show again when it is selected
// again; text set by the program ends the composition.
TEST(InputField, ComposingLettersStayWithTheFieldWhenEditingEnds) {
    const std::vector<std::pair<const char*, std::function<void(FieldRig&)>>> ends{
        {"tap elsewhere", [](FieldRig& r) { r.Click(GameObject::Find("Canvas/Elsewhere")); }},
        {"hide key", [](FieldRig& r) { r.Click(r.KeyboardObject("Row4/Key_cancel")); }},
        {"program", [](FieldRig& r) { r.field->DeactivateInputField(); }},
        {"disabled", [](FieldRig& r) { r.field->gameObject()->SetActive(false); r.field->gameObject()->SetActive(true); }},
    };
    for (const auto& [name, end] : ends) {
        SCOPED_TRACE(name);
        FieldRig rig;
        rig.field->ActivateInputField();
        rig.Frame();
        rig.Type("好");
        rig.Type("jiu");
        end(rig);
        ASSERT_FALSE(rig.field->IsFocused());
        EXPECT_EQ(rig.field->GetText(), "好");
        EXPECT_EQ(GameObject::Find("Canvas/Field/Text")->GetComponent<Text>()->GetText(), "好");
        rig.field->ActivateInputField();
        rig.Frame();
        EXPECT_EQ(rig.field->Composition(), "jiu");
        EXPECT_EQ(GameObject::Find("Canvas/Field/Text")->GetComponent<Text>()->GetText(), "好jiu");
        rig.ui.KeyDown(Key::Space);
        EXPECT_EQ(rig.field->GetText(), "好久");
        rig.Type("bu");
        rig.field->SetText("");
        EXPECT_EQ(rig.field->Composition(), "");
        EXPECT_EQ(GameObject::Find("Canvas/Field/Text")->GetComponent<Text>()->GetText(), "");
    }
}

TEST(InputField, EnterWhileComposingOnlyConfirmsTheComposition) {
    FieldRig rig;
    rig.field->ActivateInputField();
    rig.Type("ni");
    rig.ui.KeyDown(Key::Enter);  // our pinyin keyboard: the letters as typed
    EXPECT_EQ(rig.field->GetText(), "ni");
    EXPECT_TRUE(rig.ends.empty());
    rig.ui.TextEditing("nǐ h");  // a desktop input method composing
    EXPECT_EQ(rig.field->Composition(), "nǐ h");
    rig.ui.KeyDown(Key::Enter);
    rig.ui.KeyDown(Key::Backspace);
    EXPECT_TRUE(rig.ends.empty());
    EXPECT_EQ(rig.field->GetText(), "ni");
    rig.ui.TextInput("你好");  // its commit
    EXPECT_EQ(rig.field->GetText(), "ni你好");
    EXPECT_EQ(rig.field->Composition(), "");
    rig.ui.KeyDown(Key::Enter);  // the Enter that committed, arriving after the text
    rig.Frame();
    rig.ui.KeyDown(Key::Enter);
    EXPECT_TRUE(rig.ends.empty());
    rig.Frame(2);
    rig.ui.KeyDown(Key::Escape);  // nothing composing any more: cancel
    ASSERT_EQ(rig.ends.size(), 1u);
    EXPECT_EQ(rig.ends[0].second, Reason::KeyboardCancel);
}

TEST(InputField, LatinModeTypesLettersAndTextCanBeSetByTheProgram) {
    FieldRig rig;
    rig.field->SetPlaceholder("输入 4 字词语");
    rig.Frame();
    EXPECT_TRUE(GameObject::Find("Canvas/Field/Placeholder") != nullptr);
    rig.field->ActivateInputField();
    rig.Frame();
    rig.Click(rig.KeyboardObject("Row3/Key_mode"));
    EXPECT_FALSE(rig.field->PinyinMode());
    rig.Type("abc 1");
    EXPECT_EQ(rig.field->GetText(), "abc 1");
    EXPECT_EQ(GameObject::Find("Canvas/Field/Placeholder"), nullptr);
    rig.field->SetText("");
    EXPECT_EQ(rig.changes.back(), "");
    rig.Frame();
    EXPECT_EQ(GameObject::Find("Canvas/Field/Placeholder"), nullptr);  // hidden while focused
    rig.field->DeactivateInputField();
    rig.Frame();
    ASSERT_NE(GameObject::Find("Canvas/Field/Placeholder"), nullptr);
    EXPECT_EQ(GameObject::Find("Canvas/Field/Placeholder")->GetComponent<Text>()->GetText(), "输入 4 字词语");
}

TEST(InputField, AnEndEditHandlerThatDeselectsAgainGetsNoSecondEvent) {
    FieldRig rig;
    const engine::Subscription deselect = rig.field->OnEndEdit.Subscribe([&](const std::string&, Reason) { rig.field->DeactivateInputField(); });
    rig.field->ActivateInputField();
    rig.ui.KeyDown(Key::Enter);
    EXPECT_EQ(rig.ends.size(), 1u);
    EXPECT_EQ(rig.heights, (std::vector<int>{FullHeight, 0}));
    rig.ui.KeyDown(Key::Enter);  // not selected: ignored
    rig.ui.TextInput("x");
    EXPECT_EQ(rig.ends.size(), 1u);
    EXPECT_EQ(rig.field->GetText(), "");
}

TEST(InputField, DisablingTheFieldEndsEditing) {
    FieldRig rig;
    rig.field->ActivateInputField();
    rig.field->gameObject()->SetActive(false);
    ASSERT_EQ(rig.ends.size(), 1u);
    EXPECT_EQ(rig.ends[0].second, Reason::ProgramDeselect);
    // The selection is cleared at once, without waiting for a frame.
    EXPECT_EQ(rig.ui.Selected(), nullptr);
    // Text that arrives late has no selected field to go to; neither it nor the next frame may
    // reopen the disabled one.
    rig.ui.TextInput("x");
    rig.Frame();
}

// A guess field: a whole word typed at once becomes its characters one syllable at a time, Enter
// picks the first candidate instead of typing the letters, Space with nothing composing types nothing.
TEST(InputField, AHanziOnlyFieldTakesAWholeWordAndNeverTypesLatinLetters) {
    FieldRig rig;
    rig.field->SetHanziOnly(true);
    rig.field->ActivateInputField();
    rig.Type("haojiubujian");
    EXPECT_EQ(rig.field->Composition(), "hao jiu bu jian");
    rig.Frame();
    EXPECT_EQ(rig.KeyboardObject("Candidates/Candidate_0/Label")->GetComponent<Text>()->GetText(), "好");
    rig.ui.KeyDown(Key::Enter);
    rig.Type(" ");
    rig.Click(rig.KeyboardObject("Candidates/Candidate_0"));
    rig.ui.KeyDown(Key::Enter);
    EXPECT_EQ(rig.field->GetText(), "好久不见");
    EXPECT_FALSE(rig.field->Composer().IsComposing());
    rig.Type(" ");  // nothing composing: nothing typed
    EXPECT_EQ(rig.field->GetText(), "好久不见");
    EXPECT_TRUE(rig.ends.empty());
    rig.ui.KeyDown(Key::Enter);  // now Done
    ASSERT_EQ(rig.ends.size(), 1u);
    EXPECT_EQ(rig.ends[0].second, Reason::KeyboardDone);
}

// An owner that holds the field to four characters: a committed word arrives as one edit, and a pick
// it takes back (the text put back as it was) leaves its pinyin composing.
TEST(InputField, ACommittedWordIsOneEditAndAPickTakenBackKeepsItsPinyin) {
    FieldRig rig;
    std::string held;
    rig.field->Listen(rig.field->OnValueChanged, [&](const std::string& text) {
        if (Utf8ToUtf32(text).size() > 4) rig.field->SetText(held);
        else held = text;
    });
    rig.field->ActivateInputField();
    rig.Type("好久不见了");
    EXPECT_EQ(rig.changes, (std::vector<std::string>{"好久不见了", ""}));
    rig.Type("好久");
    rig.Type("不见");
    EXPECT_EQ(rig.field->GetText(), "好久不见");
    rig.Type("hao ");
    EXPECT_EQ(rig.field->GetText(), "好久不见");
    EXPECT_EQ(rig.field->Composition(), "hao");
    rig.Frame();
    rig.Click(rig.KeyboardObject("Candidates/Candidate_0"));
    EXPECT_EQ(rig.field->Composition(), "hao");
    rig.ui.KeyDown(Key::Escape);  // the pinyin dropped, then room made: the pick is taken
    rig.ui.KeyDown(Key::Backspace);
    rig.Type("hao ");
    EXPECT_EQ(rig.field->GetText(), "好久不好");
    EXPECT_FALSE(rig.field->Composer().IsComposing());
}

TEST(InputField, ARefusedKeyIsShownOnTheKeyboardUntilTheNextKeyIsTaken) {
    FieldRig rig;
    rig.field->ActivateInputField();
    rig.Type("haoq");
    rig.Frame();
    const Text* shown = rig.KeyboardObject("Candidates/Composition/Label")->GetComponent<Text>();
    EXPECT_EQ(rig.field->RefusedKey(), "q");
    EXPECT_EQ(shown->GetText(), "hao <color=#d93025>✕q</color>");
    EXPECT_EQ(rig.field->GetText(), "");  // not typed as a Latin letter either
    rig.Type("3");
    rig.Frame();
    EXPECT_EQ(rig.field->RefusedKey(), "");
    EXPECT_EQ(shown->GetText(), "hao3");
}

// Focused: caret at the end of the text, composition underlined, placeholder hidden, and a text
// longer than the field slides left so its end stays inside.
TEST(InputField, TheCaretFollowsTheTextAndStaysInView) {
    FieldRig rig;
    rig.field->SetPlaceholder("输入 4 字词语");
    rig.Frame();
    EXPECT_EQ(GameObject::Find("Canvas/Field/Caret"), nullptr);
    ASSERT_NE(GameObject::Find("Canvas/Field/Placeholder"), nullptr);
    rig.field->ActivateInputField();
    rig.Frame();
    EXPECT_EQ(GameObject::Find("Canvas/Field/Placeholder"), nullptr);
    ASSERT_NE(GameObject::Find("Canvas/Field/FocusBar"), nullptr);
    const Rect field = RectTransform::Of(rig.field->gameObject())->WorldRect();
    auto caretX = [] { return RectTransform::Of(GameObject::Find("Canvas/Field/Caret"))->WorldRect().min.x; };
    const float emptyCaret = caretX();
    rig.field->SetText("好久");
    rig.Type("bu");
    rig.Frame();
    EXPECT_GT(caretX(), emptyCaret + 2 * 48 - 1);  // past two characters of size 48
    const GameObject* underline = GameObject::Find("Canvas/Field/Underline");
    ASSERT_NE(underline, nullptr);
    const Rect under = RectTransform::Of(underline)->WorldRect();
    EXPECT_NEAR(under.Max().x, caretX(), 1);
    EXPECT_GT(under.min.x, emptyCaret + 2 * 48 - 1);  // under "bu" only
    rig.field->SetText(std::string(60, 'x'));
    rig.Frame();
    EXPECT_LE(caretX(), field.Max().x);
    EXPECT_GT(caretX(), field.Max().x - 60);
}

TEST(PinyinKeyboard, KeysAreTallEnoughAndATapInAGapGoesToTheNearestKey) {
    FieldRig rig;
    rig.field->ActivateInputField();
    rig.Type("hao");
    rig.Frame();
    for (const char* key : {"Row1/Key_q", "Row4/Key_done", "Candidates/Candidate_0"})
        EXPECT_GE(RectTransform::Of(rig.KeyboardObject(key))->Size().y, 144) << key;
    const Rect q = RectTransform::Of(rig.KeyboardObject("Row1/Key_q"))->WorldRect();
    const Rect d = RectTransform::Of(rig.KeyboardObject("Row2/Key_d"))->WorldRect();
    rig.Click(Vector2{d.Center().x, d.Max().y + 2});  // in the gap just above d
    EXPECT_EQ(rig.field->Composition(), "hao d");
    rig.Click(Vector2{q.Max().x + 2, q.Center().y});  // between q and w, nearer q
    EXPECT_EQ(rig.field->RefusedKey(), "q");          // "haodq" continues no syllable
    EXPECT_EQ(rig.field->Composition(), "hao d");
}

// The tone row gives the syllable just typed its tone and the apostrophe key parts syllables; with
// nothing composing both are refused and type nothing. The v key reads ü.
TEST(PinyinKeyboard, TheToneRowAndTheApostropheKeyComposeAndAreRefusedWithNothingComposed) {
    FieldRig rig;
    rig.field->ActivateInputField();
    rig.Frame();
    EXPECT_EQ(rig.KeyboardObject("Row3/Key_v")->GetComponentInChildren<Text>()->GetText(), "ü");
    auto press = [&](const char* key) { rig.Click(RectTransform::Of(rig.KeyboardObject(key))->WorldRect().Center()); };
    press("Row4/Key_tone3");
    EXPECT_EQ(rig.field->RefusedKey(), "3");
    press("Row4/Key_apostrophe");
    EXPECT_EQ(rig.field->RefusedKey(), "'");
    EXPECT_EQ(rig.field->GetText(), "");
    rig.Type("ni");
    press("Row4/Key_apostrophe");
    rig.Type("hao");
    press("Row4/Key_tone3");
    EXPECT_EQ(rig.field->RefusedKey(), "");
    EXPECT_EQ(rig.field->Composition(), "ni'hao3");
    press("Row4/Key_tone4");  // one tone a syllable
    EXPECT_EQ(rig.field->RefusedKey(), "4");
    EXPECT_EQ(rig.field->Composition(), "ni'hao3");
}

// The field's text components are any texts the scene names, and the keyboard outlives the field it
// types for; neither reference reaches a destroyed object.
TEST(InputField, ADestroyedTextComponentOrFieldIsLeftAlone) {
    FieldRig rig;
    // Created beside the field and not under it, so it can be destroyed while the field lives on.
    GameObject* label = GameObject::Create("Label", rig.field->gameObject()->Parent());
    rig.field->SetTextComponent(label->AddComponent<Text>());
    Object::Destroy(label);
    rig.Frame();
    // The text has to be kept even though the component that would show it has been freed.
    rig.field->SetText("还在");
    EXPECT_EQ(rig.field->GetText(), "还在");

    rig.field->ActivateInputField();
    rig.Frame();
    PinyinKeyboard* keyboard = Object::FindObjectsOfType<PinyinKeyboard>().front();
    // Destroyed while focused, so the keyboard is still up and set to this field when the frame
    // frees it.
    Object::Destroy(rig.field->gameObject());
    rig.Frame();
    EXPECT_EQ(keyboard->Field(), nullptr);
    // Nothing to compare here: redrawing with no field simply has to return.
    keyboard->Refresh();
}
