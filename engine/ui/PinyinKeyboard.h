#pragma once
// PinyinKeyboard: the on-screen keyboard of the text fields, one per scene, over the other canvases
// at the bottom of the screen: a candidate bar (the syllable being typed, its characters a page at
// a time), letter keys, a pinyin/Latin switch, backspace, space, hide (cancel) and Done.
// Its objects are named for automation scripts: "PinyinKeyboard/Panel/Row1/Key_q",
// ".../Candidates/Candidate_0", ".../Row4/Key_done", ".../Row4/Key_cancel" and so on.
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

    static constexpr float Height = 716;              // canvas units
    static constexpr int SortingOrder = 31000;
    static constexpr std::size_t PageSize = 6;

protected:
    void OnDestroy() override;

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
    Button* previousPage_ = nullptr;
    Button* nextPage_ = nullptr;
};

}  // namespace engine
