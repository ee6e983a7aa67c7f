#pragma once
// WebMirror: the page's accessible mirror of the game (web/pre.js keeps it beside the canvas, out of
// sight but read by screen readers): the scene's name, then what AccessibleTree reads, sent to the
// page whenever it changed. A mirror button the reader activates taps the game's button at its
// centre in the next frame's input step, where every tap goes (a save still being stored holds it
// too), if a tap still reaches the button then.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ObjectRef.h"
#include "engine/ui/AccessibleTree.h"

namespace engine {

class GameObject;
class UiSystem;

class WebMirror {
public:
    void Refresh(UiSystem& ui);       // reads the UI and sends it to the page if it changed
    void Activate(std::uint64_t id);  // the page's button of that item was activated
    void ApplyTaps(UiSystem& ui);     // the taps asked since the last input step

private:
    std::string scene_;
    std::vector<AccessibleItem> items_;
    std::vector<ObjectRef<GameObject>> taps_;
};

}  // namespace engine
