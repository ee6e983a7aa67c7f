/*
 * Drives the level viewer's widgets from the level catalogue. Start opens the main category if
 * none is selected, and the button actions ask the catalogue to move or to load the other
 * category. Successful moves and finished category loads end in Refresh, which reads the
 * catalogue's state again, fills the widgets for a level or for no level, and then sets the
 * buttons. The viewer keeps no index or level of its own, so the catalogue remains the one source
 * for what is shown.
 */
#include "game/Scenes/LevelViewer.h"

#include <fmt/format.h>

#include "game/DataTypes/ImageLevelCategory.h"
#include "game/DataTypes/ImageLevelData.h"
#include "game/Managers/ImageLevelManager.h"
#include "game/Managers/LubanManager.h"
#include "game/Scenes/ViewerPalette.h"
#include "engine/core/GameObject.h"
#include "engine/text/Utf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

namespace {

void ShowPicture(engine::Image* image, std::shared_ptr<const engine::Picture> picture) {
    // The colour has to be chosen before the move below, which may leave the pointer empty. White
    // shows a picture untinted; without a picture the image is a plain area in the placeholder
    // colour.
    image->SetColor(picture ? engine::Color::White() : ViewerPalette::MissingPicture);
    image->SetSprite(std::move(picture));
}

bool HasLevels(const std::shared_ptr<ImageLevelCategory>& category) {
    return category && !category->Levels.empty();
}

}  // namespace

// Must run before Start, whose Refresh writes to the widgets without checking them for null.
void LevelViewer::Bind(const Widgets& widgets, engine::Template<engine::RectTransform> answerBox) {
    widgets_ = widgets;
    answerBox_ = std::move(answerBox);
    Listen(widgets_.previous->OnClick, [this] { ShowPrevious(); });
    Listen(widgets_.next->OnClick, [this] { ShowNext(); });
    Listen(widgets_.switchCategory->OnClick, [this] { SwitchCategory(); });
}

void LevelViewer::Start() {
    Component::Start();
    auto* catalogue = ImageLevelManager::Instance();
    if (catalogue && !catalogue->CurrentCategory()) {
        auto* tables = LubanManager::Instance();
        // Returns without a Refresh of its own, since OpenCategory does one when the load is over.
        // Missing tables pass a null category on.
        StartCoroutine(OpenCategory(tables ? tables->MainCategory() : nullptr));
        return;
    }
    Refresh();
}

void LevelViewer::OnDestroy() {
    Component::OnDestroy();
    // Does nothing when the manager is not initialised, so there is no call through a missing
    // instance during teardown.
    if (ImageLevelManager::IsInitialized()) ImageLevelManager::Instance()->UnloadAllLevelImages();
}

// Takes the pointer by value so that the coroutine's frame owns it; a reference could outlive the
// caller's variable once the routine is suspended.
engine::Routine LevelViewer::OpenCategory(std::shared_ptr<ImageLevelCategory> category) {
    if (auto* catalogue = ImageLevelManager::Instance()) co_await catalogue->LoadCategory(std::move(category));
    // Runs after the load has finished, or at once without a catalogue. A load that leaves no
    // current level therefore ends on the no-level display.
    Refresh();
}

void LevelViewer::ShowPrevious() {
    auto* catalogue = ImageLevelManager::Instance();
    // At index 0 this asks for -1 and leaves the refusal to the catalogue; the widgets are redrawn
    // only when the move succeeded.
    if (catalogue && catalogue->LoadLevelByIndex(catalogue->CurrentLevelIndex() - 1)) Refresh();
}

void LevelViewer::ShowNext() {
    auto* catalogue = ImageLevelManager::Instance();
    if (catalogue && catalogue->LoadNextLevel()) Refresh();
}

void LevelViewer::SwitchCategory() {
    if (auto other = OtherCategory(); HasLevels(other)) StartCoroutine(OpenCategory(std::move(other)));
}

// The main category while the daily one is shown, else the daily one.
std::shared_ptr<ImageLevelCategory> LevelViewer::OtherCategory() const {
    auto* catalogue = ImageLevelManager::Instance();
    auto* tables = LubanManager::Instance();
    // A null result is a normal answer here: HasLevels turns it into a disabled switch button and
    // an ignored switch.
    if (!catalogue || !tables) return nullptr;
    return catalogue->IsTestMode() ? tables->MainCategory() : tables->TestCategory();
}

std::string LevelViewer::CategoryTitle(const std::shared_ptr<ImageLevelCategory>& category) {
    auto* tables = LubanManager::Instance();
    if (!category || !tables) return "";
    // Compares pointers, not names, so the two table categories get their fixed titles whatever
    // their CategoryName says.
    if (category == tables->MainCategory()) return MainTitle;
    if (category == tables->TestCategory()) return TestTitle;
    return category->CategoryName;
}

void LevelViewer::Refresh() {
    auto* catalogue = ImageLevelManager::Instance();
    const auto level = catalogue ? catalogue->CurrentLevel() : nullptr;
    if (level) ShowLevel(*level);
    else ShowNoLevel();
    UpdateButtons(level != nullptr);
}

void LevelViewer::ShowLevel(const ImageLevelData& level) {
    // Needs no null check: Refresh calls this only with a level it has just got from the
    // catalogue.
    const auto* catalogue = ImageLevelManager::Instance();
    const auto& category = catalogue->CurrentCategory();
    widgets_.category->SetText(CategoryTitle(category));
    // The index counts from 0 and the display from 1, so index 2 reads "第 3 关".
    widgets_.number->SetText(fmt::format("第 {0} 关", catalogue->CurrentLevelIndex() + 1));
    widgets_.detail->SetText(fmt::format("共 {0} 关 · {1}", category ? category->LevelIds.size() : 0,
                                         engine::Utf16ToUtf8(level.IdText())));
    ShowPicture(widgets_.refImage, ImageLevelManager::RefImageOf(level.Id()));
    widgets_.refWord->SetText(engine::Utf16ToUtf8(level.RefWordText()));
    ShowPicture(widgets_.puzzleImage, ImageLevelManager::PuzzleImageOf(level.Id()));
    widgets_.type->SetText(level.Type().empty() ? "" : "类型：" + engine::Utf16ToUtf8(level.Type()));
    ShowAnswerBoxes(level.AnswerLength());
}

// Overwrites each widget that ShowLevel fills, so nothing of an earlier level stays visible. The
// title of a selected category is still shown.
void LevelViewer::ShowNoLevel() {
    auto* catalogue = ImageLevelManager::Instance();
    widgets_.category->SetText(catalogue ? CategoryTitle(catalogue->CurrentCategory()) : "");
    widgets_.number->SetText("暂无关卡");
    widgets_.detail->SetText("");
    ShowPicture(widgets_.refImage, nullptr);
    widgets_.refWord->SetText("");
    ShowPicture(widgets_.puzzleImage, nullptr);
    widgets_.type->SetText("");
    ShowAnswerBoxes(0);
}

// Keeps the boxes made so far and shows the first `count` of them, making more when a longer answer needs them.
void LevelViewer::ShowAnswerBoxes(int count) {
    engine::GameObject* row = widgets_.answerRow->gameObject();
    while (static_cast<int>(row->ChildCount()) < count) {
        engine::RectTransform* box = engine::Instantiate(answerBox_, row);
        // Without this exit a failed instantiation would loop forever, as the child count would
        // never reach the wanted number.
        if (!box) break;
        box->gameObject()->SetName("Box" + std::to_string(row->ChildCount() - 1));
    }
    // After a four-character answer, one of three hides Box3; a later one of five makes Box4 and
    // shows all five again. A count of 0 hides the whole row's boxes.
    for (std::size_t i = 0; i < row->ChildCount(); ++i) row->Child(i)->SetActive(static_cast<int>(i) < count);
}

void LevelViewer::UpdateButtons(bool levelShown) {
    auto* catalogue = ImageLevelManager::Instance();
    const std::shared_ptr<ImageLevelCategory> category = catalogue ? catalogue->CurrentCategory() : nullptr;
    const auto count = category ? static_cast<std::int32_t>(category->LevelIds.size()) : 0;
    const std::int32_t index = catalogue ? catalogue->CurrentLevelIndex() : -1;
    widgets_.previous->SetInteractable(levelShown && index > 0);
    // With 35 levels, index 34 gives 35 < 35, so next is disabled on the last level. Without a
    // catalogue the index is -1 and the count 0, which disables both directions.
    widgets_.next->SetInteractable(levelShown && index + 1 < count);
    const bool toMain = catalogue && catalogue->IsTestMode();
    widgets_.switchLabel->SetText(fmt::format("切换到{0}", toMain ? MainTitle : TestTitle));
    // Does not depend on levelShown, so a category without a level can still be left.
    widgets_.switchCategory->SetInteractable(HasLevels(OtherCategory()));
}

}  // namespace game
