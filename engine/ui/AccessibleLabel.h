#pragma once
// AccessibleLabel: what a screen reader says for an object instead of the texts below it (a guess
// row read as its characters with their readings and verdicts), or, on a button, the name read
// before the texts it shows (an icon's name, a box's place). Read by AccessibleTree.
#include <string>

#include "engine/core/Component.h"

namespace engine {

class AccessibleLabel final : public Component {
public:
    const std::string& Label() const { return label_; }
    void SetLabel(std::string label) { label_ = std::move(label); }

private:
    std::string label_;
};

}  // namespace engine
