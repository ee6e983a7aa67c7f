#pragma once
// PinyinKeyboard: the on-screen keyboard of the text fields, one per scene, over the other canvases
// at the bottom of the screen: a candidate bar (the syllable being typed, its characters a page at
// a time), letter keys, a pinyin/Latin switch, backspace, space, hide (cancel) and Done.
// Its objects are named for automation scripts: "PinyinKeyboard/Panel/Row1/Key_q",
// ".../Candidates/Candidate_0", ".../Row4/Key_done", ".../Row4/Key_cancel" and so on.
// Keys and candidates are 144 canvas units tall (48 dp on the 1080-wide canvas); a tap in a gap
// between keys goes to the nearest key. A refused key is shown after the composition, struck in red.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/ObjectRef.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class Button;
class InputField;
class Text;

class PinyinKeyboard final : public UiBehaviour {
public:
    static PinyinKeyboard* Open(InputField* field);   // finds or builds the scene's keyboard and shows it
    void Close(InputField* field);                    // hides it, if it is showing for that field
    int HeightPixels() const;
    InputField* Field() const { return field_.Get(); }
    void Refresh();                                   // the bar and labels from the field's state

    static constexpr float KeyHeight = 144;           // canvas units
    static constexpr float Gap = 12;
    static constexpr float Height = 5 * KeyHeight + 6 * Gap;   // the candidate bar and four rows of keys
    static constexpr int SortingOrder = 31000;
    static constexpr std::size_t PageSize = 6;

protected:
    void OnDestroy() override;
    UiBehaviour* PointerTargetNear(Vector2 screen) override;

private:
    static PinyinKeyboard* Build();
    Button* AddKey(GameObject* row, const std::string& name, const std::string& label, float width,
                   std::function<void()> action);
    GameObject* AddRow(GameObject* panel, const std::string& name, float sideInset);
    void BuildCandidateBar(GameObject* panel);
    void BuildKeys(GameObject* panel);

    ObjectRef<InputField> field_;   // the field it types into, which may go first
    GameObject* panel_ = nullptr;
    Text* composition_ = nullptr;
    Text* modeLabel_ = nullptr;
    std::vector<Button*> candidates_;
    std::vector<Button*> keys_;                       // every key and candidate, for taps in the gaps
    Button* previousPage_ = nullptr;
    Button* nextPage_ = nullptr;
};

}  // namespace engine
