#pragma once
// ContentSizeFitter: sizes its object to the preferred size of its content (a layout group or a
// text on the same object) along the axes asked for.
#include "engine/ui/UiBehaviour.h"

namespace engine {

class ContentSizeFitter final : public UiBehaviour {
public:
    enum class FitMode { Unconstrained,
                         PreferredSize };

    void SetHorizontalFit(FitMode mode) { fit_[0] = mode; }
    void SetVerticalFit(FitMode mode) { fit_[1] = mode; }

protected:
    void FitLayout() override;

private:
    FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace engine
