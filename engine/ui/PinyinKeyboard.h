#pragma once
// PinyinKeyboard: the on-screen keyboard of the text fields, one per scene, over the other canvases
// at the bottom of the screen: a candidate bar (the syllable being typed, its characters a page at
// a time), letter keys, a pinyin/Latin switch, backspace, space, hide (cancel) and Done.
// Its objects are named for automation scripts: "PinyinKeyboard/Panel/Row1/Key_q",
// ".../Candidates/Candidate_0", ".../Row4/Key_done", ".../Row4/Key_cancel", ".../Row4/Key_tone3",
// ".../Row4/Key_apostrophe" and so on. The v key is labelled ü; the bottom row holds an apostrophe
// key that parts syllables (xi'an) and a tone key for each tone.
// The candidate bar shows as many candidates as fit, each cell as wide as its text, and its page
// arrows only when there is more than one page.
// Keys and candidates are 144 canvas units tall (48 dp on the 1080-wide canvas); a tap in a gap
// between keys goes to the nearest key. A refused key is shown after the composition, struck in red.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/ObjectRef.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class Button;
class PinyinComposer;
class InputField;
class LayoutElement;
class Text;

class PinyinKeyboard final : public UiBehaviour {
public:
    static PinyinKeyboard* Open(InputField* field);  // finds or builds the scene's keyboard and shows it
    void Close(InputField* field);                   // hides it, if it is showing for that field
    int HeightPixels() const;
    InputField* Field() const { return field_.Get(); }
    void Refresh();  // the bar and labels from the field's state

    static constexpr float KeyHeight = 144;  // canvas units
    static constexpr float Gap = 12;
    static constexpr float Height = 5 * KeyHeight + 6 * Gap;  // the candidate bar and four rows of keys
    static constexpr int SortingOrder = 31000;
    static constexpr std::size_t PageSize = 6;   // the composer's page without a bar to fit
    static constexpr std::size_t MaxCells = 16;  // candidate cells on one page at most
    static constexpr float CandidateFontSize = 46;
    static constexpr float CompositionWidth = 220;
    static constexpr float ArrowWidth = 96;
    static constexpr float MinTargetPixels = 48;     // the narrowest candidate cell on screen
    float CellWidth(const std::string& text) const;  // a candidate's cell, its gap included
    float TargetUnits() const;                       // canvas units of MinTargetPixels at the keyboard's scale
    float ArrowCell() const;                         // a page arrow's width

protected:
    void OnDestroy() override;
    void ArrangeLayout() override;  // as wide as the field's keyboard column, under it
    UiBehaviour* PointerTargetNear(Vector2 screen) override;

private:
    static PinyinKeyboard* Build();
    Button* AddKey(GameObject* row, const std::string& name, const std::string& label, float width,
                   std::function<void()> action);
    GameObject* AddRow(GameObject* panel, const std::string& name, float sideInset);
    void BuildCandidateBar(GameObject* panel);
    void BuildKeys(GameObject* panel);
    void FitPages(PinyinComposer& composer);
    float CandidateRoom() const;  // the bar's width beside the composition

    ObjectRef<InputField> field_;  // the field it types into, which may go first
    GameObject* panel_ = nullptr;
    Text* composition_ = nullptr;
    Text* modeLabel_ = nullptr;
    std::vector<Button*> candidates_;
    std::vector<Button*> keys_;  // every key and candidate, for taps in the gaps
    Button* previousPage_ = nullptr;
    Button* nextPage_ = nullptr;
    LayoutElement* spacer_ = nullptr;
};

}  // namespace engine
