#pragma once
// HelpPanelTemplate: the help panel as the editor would set it up: a card of rules over the mask
// (HelpPanel/Card/{Title,Rules,CloseButton}).
namespace engine {
class GameObject;
}

namespace game {

class HelpPanel;

struct HelpPanelTemplate {
    static constexpr const char* Rules =
        "每关有两幅图：左边的参考图配着一个熟悉的词，右边的谜题图画的是和它读音相同或相近的另一个词。"
        "猜出谜题图的词，输入和答案一样多的汉字。\n\n"
        "每次猜测后，每个字、它的拼音和声调都会标出颜色：\n"
        "<color=#65c469>绿色</color>：在答案中，位置也正确；\n"
        "<color=#ed9367>橙色</color>：在答案中，但位置不对；\n"
        "灰色：答案中没有。\n"
        "字对了，整个格子变成绿色。\n\n"
        "一共有 8 次机会。卡住时可以用提示：第一次显示一个字的读音，第二次显示这个字。";

    static HelpPanel* Make(engine::GameObject* parent);
};

}  // namespace game
