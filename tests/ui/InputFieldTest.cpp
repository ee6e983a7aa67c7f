#include <gtest/gtest.h>

#include "UiTestRig.h"
#include "engine/assets/BuiltinResources.h"
#include "engine/pinyin/PinyinCandidates.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PinyinKeyboard.h"
#include "engine/ui/Text.h"

using namespace engine;
using Reason = InputField::EndEditReason;

namespace {

struct FieldRig : UiTestRig {
    InputField* field;
    std::vector<std::string> changes;
    std::vector<std::pair<std::string, Reason>> ends;
    std::vector<int> heights;

    explicit FieldRig(Vector2 screen = {1080, 1920}) : UiTestRig(screen) {
        BuiltinResources::SetRoot(std::string(TANDLE_FIXTURE_DIR) + "/ui/Resources");
        PinyinCandidates::SetSharedSource("Pinyin/pinyin");
        GameObject* canvas = MakeCanvas();
        field = InputField::Build(canvas, "Field");
        auto* rt = RectTransform::Of(field->gameObject());
        rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rt->SetSizeDelta({800, 120});
        auto* other = Box("Elsewhere", canvas, {0, 1}, {0, 0}, {200, 200});
        other->gameObject()->AddComponent<Image>();
        field->Listen(field->OnValueChanged, [this](const std::string& t) { changes.push_back(t); });
        field->Listen(field->OnEndEdit, [this](const std::string& t, Reason r) { ends.emplace_back(t, r); });
        field->Listen(field->OnKeyboardHeightChanged, [this](int h) { heights.push_back(h); });
        Frame();
    }

    ~FieldRig() { runtime.Shutdown(); }   // while the recording vectors still live

    GameObject* KeyboardObject(const std::string& path) {
        return GameObject::Find("PinyinKeyboard/Panel/" + path);
    }
    void Type(const std::string& s) { ui.TextInput(s); }
};

}  // namespace

TEST(InputField, SelectingRaisesTheKeyboardAndReportsItsHeightInPixels) {
    FieldRig rig({540, 960});   // canvas scale 0.5
    rig.field->ActivateInputField();
    EXPECT_TRUE(rig.field->IsFocused());
    EXPECT_EQ(rig.heights, (std::vector<int>{358}));
    EXPECT_EQ(rig.ui.Selected(), rig.field);
    rig.Frame();
    ASSERT_NE(rig.KeyboardObject("Row1/Key_q"), nullptr);
    rig.field->DeactivateInputField();
    rig.field->DeactivateInputField();   // already ended: no second event
    EXPECT_EQ(rig.heights, (std::vector<int>{358, 0}));
    ASSERT_EQ(rig.ends.size(), 1u);
    EXPECT_EQ(rig.ends[0].second, Reason::ProgramDeselect);
    EXPECT_EQ(GameObject::Find("PinyinKeyboard"), nullptr);   // hidden
}

TEST(InputField, TheKeyboardHeightFollowsTheScreenSize) {
    FieldRig rig;
    rig.field->ActivateInputField();
    rig.ui.SetScreenSize({540, 960});
    rig.Frame();
    EXPECT_EQ(rig.heights, (std::vector<int>{716, 358}));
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
        rig.Click(rig.field->gameObject());   // a tap selects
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
    EXPECT_TRUE(rig.changes.empty());   // composing is not a change of the text
    EXPECT_EQ(rig.field->Composition(), "hao");
    rig.Frame();
    EXPECT_EQ(rig.KeyboardObject("Candidates/Candidate_0/Label")->GetComponent<Text>()->GetText(), "好");
    EXPECT_EQ(rig.KeyboardObject("Candidates/Composition/Label")->GetComponent<Text>()->GetText(), "hao");
    rig.ui.KeyDown(Key::Space);
    EXPECT_EQ(rig.field->GetText(), "好");
    rig.Type("jiu");
    rig.Frame();
    rig.Click(rig.KeyboardObject("Candidates/Candidate_0"));
    rig.Type("bu jian ");   // the space after "bu" picks 不
    EXPECT_EQ(rig.field->GetText(), "好久不见");
    EXPECT_EQ(rig.changes, (std::vector<std::string>{"好", "好久", "好久不", "好久不见"}));
    EXPECT_EQ(GameObject::Find("Canvas/Field/Text")->GetComponent<Text>()->GetText(), "好久不见");
    rig.ui.KeyDown(Key::Backspace);
    EXPECT_EQ(rig.field->GetText(), "好久不");
    EXPECT_TRUE(rig.field->IsFocused());   // keyboard keys never deselect
}

TEST(InputField, EnterWhileComposingOnlyConfirmsTheComposition) {
    FieldRig rig;
    rig.field->ActivateInputField();
    rig.Type("ni");
    rig.ui.KeyDown(Key::Enter);                // our pinyin keyboard: the letters as typed
    EXPECT_EQ(rig.field->GetText(), "ni");
    EXPECT_TRUE(rig.ends.empty());
    rig.ui.TextEditing("nǐ h");                 // a desktop input method composing
    EXPECT_EQ(rig.field->Composition(), "nǐ h");
    rig.ui.KeyDown(Key::Enter);
    rig.ui.KeyDown(Key::Backspace);
    EXPECT_TRUE(rig.ends.empty());
    EXPECT_EQ(rig.field->GetText(), "ni");
    rig.ui.TextInput("你好");                   // its commit
    EXPECT_EQ(rig.field->GetText(), "ni你好");
    EXPECT_EQ(rig.field->Composition(), "");
    rig.ui.KeyDown(Key::Enter);                 // the Enter that committed, arriving after the text
    rig.Frame();
    rig.ui.KeyDown(Key::Enter);
    EXPECT_TRUE(rig.ends.empty());
    rig.Frame(2);
    rig.ui.KeyDown(Key::Escape);                // nothing composing any more: cancel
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
    EXPECT_EQ(GameObject::Find("Canvas/Field/Placeholder")->GetComponent<Text>()->GetText(), "输入 4 字词语");
}

TEST(InputField, AnEndEditHandlerThatDeselectsAgainGetsNoSecondEvent) {
    FieldRig rig;
    const engine::Subscription deselect = rig.field->OnEndEdit.Subscribe([&](const std::string&, Reason) { rig.field->DeactivateInputField(); });
    rig.field->ActivateInputField();
    rig.ui.KeyDown(Key::Enter);
    EXPECT_EQ(rig.ends.size(), 1u);
    EXPECT_EQ(rig.heights, (std::vector<int>{716, 0}));
    rig.ui.KeyDown(Key::Enter);   // not selected: ignored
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
    EXPECT_EQ(rig.ui.Selected(), nullptr);
    rig.ui.TextInput("x");
    rig.Frame();
}

// The field's text components are any texts the scene names, and the keyboard outlives the field it
// types for; neither reference reaches a destroyed object.
TEST(InputField, ADestroyedTextComponentOrFieldIsLeftAlone) {
    FieldRig rig;
    GameObject* label = GameObject::Create("Label", rig.field->gameObject()->Parent());
    rig.field->SetTextComponent(label->AddComponent<Text>());
    Object::Destroy(label);
    rig.Frame();
    rig.field->SetText("还在");
    EXPECT_EQ(rig.field->GetText(), "还在");

    rig.field->ActivateInputField();
    rig.Frame();
    PinyinKeyboard* keyboard = Object::FindObjectsOfType<PinyinKeyboard>().front();
    Object::Destroy(rig.field->gameObject());
    rig.Frame();
    EXPECT_EQ(keyboard->Field(), nullptr);
    keyboard->Refresh();
}
