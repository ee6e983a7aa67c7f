// What a screen reader is offered of the UI: texts, fields and the buttons a tap reaches, in reading
// order, each once.
#include <gtest/gtest.h>

#include "UiTestRig.h"
#include "engine/ui/AccessibleLabel.h"
#include "engine/ui/AccessibleTree.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

using Role = AccessibleItem::Role;

GameObject* MakeButton(GameObject* parent, const std::string& name, Vector2 position, const std::string& label) {
    auto* rt = UiTestRig::Box(name, parent, {0, 0}, position, {200, 100});
    rt->gameObject()->AddComponent<Image>();
    rt->gameObject()->AddComponent<Button>();
    if (!label.empty()) CreateLabel(rt->gameObject(), "Label", label, {});
    return rt->gameObject();
}

std::vector<std::pair<Role, std::string>> Read(UiTestRig& rig) {
    rig.Frame();
    std::vector<std::pair<Role, std::string>> read;
    for (const AccessibleItem& item : AccessibleTree::Read(rig.ui)) read.emplace_back(item.role, item.text);
    return read;
}

}  // namespace

TEST(AccessibleTree, ReadsTextsFieldsAndReachableButtonsInOrderEachOnce) {
    UiTestRig rig;
    GameObject* canvas = rig.MakeCanvas();
    CreateLabel(canvas, "Title", "<color=#ff0000>谐音</color>猜词\n第二行", {});
    MakeButton(canvas, "Start", {100, 100}, "开始游戏");
    MakeButton(canvas, "Icon", {400, 100}, "")->AddComponent<AccessibleLabel>()->SetLabel("设置");
    MakeButton(canvas, "Unnamed", {700, 100}, "");
    // A row read as its label, its own texts not again.
    GameObject* row = UiTestRig::Box("Row", canvas, {0, 1}, {0, 0}, {600, 100})->gameObject();
    CreateLabel(row, "Character", "好", {});
    CreateLabel(row, "Pinyin", "hao", {});
    row->AddComponent<AccessibleLabel>()->SetLabel("好 hǎo 正确");
    InputField::Build(canvas, "Field")->SetText("好久");
    // Hidden: inactive, faded out, switched off, or an empty text.
    CreateLabel(canvas, "Inactive", "看不见", {})->gameObject()->SetActive(false);
    GameObject* faded = UiTestRig::Box("Faded", canvas, {1, 1}, {0, 0}, {100, 100})->gameObject();
    faded->AddComponent<CanvasGroup>()->SetAlpha(0);
    MakeButton(faded, "FadedButton", {0, 0}, "淡出");
    MakeButton(canvas, "Off", {100, 400}, "不可用")->GetComponent<Button>()->SetInteractable(false);
    CreateLabel(canvas, "Empty", "  ", {});
    const std::vector<std::pair<Role, std::string>> expected{
        {Role::Text, "谐音猜词 第二行"}, {Role::Button, "开始游戏"}, {Role::Button, "设置"}, {Role::Button, "Unnamed"}, {Role::Text, "好 hǎo 正确"}, {Role::Field, "好久"}};
    EXPECT_EQ(Read(rig), expected);
}

// A panel over the screen: the buttons it covers are not offered (a tap would not reach them), its
// own are, after the texts below it, which still show.
TEST(AccessibleTree, ButtonsCoveredByAHigherCanvasAreLeftOut) {
    UiTestRig rig;
    GameObject* canvas = rig.MakeCanvas();
    CreateLabel(canvas, "Caption", "这是好酒", {});
    MakeButton(canvas, "Covered", {100, 100}, "下一关");
    GameObject* panel = rig.MakeCanvas("Panel", 10);
    auto* mask = RectTransform::Create("Mask", panel);
    mask->Stretch();
    mask->gameObject()->AddComponent<Image>();
    MakeButton(panel, "Close", {400, 400}, "关闭");
    const std::vector<std::pair<Role, std::string>> covered{{Role::Text, "这是好酒"}, {Role::Button, "关闭"}};
    EXPECT_EQ(Read(rig), covered);
    panel->SetActive(false);
    const std::vector<std::pair<Role, std::string>> open{{Role::Text, "这是好酒"}, {Role::Button, "下一关"}};
    EXPECT_EQ(Read(rig), open);
}
