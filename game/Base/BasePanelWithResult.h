#pragma once
// Panels that hand a value back: the stack binds a fresh PanelResult when it opens such a panel with
// PushWithResult; the panel completes it with Complete(value), which also closes the panel, and
// closing it any other way while the result is pending cancels the result.
#include <memory>

#include "game/Base/BasePanel.h"
#include "game/DataTypes/PanelResult.h"

namespace game {

class IPanelResultProviderBase {
public:
    virtual ~IPanelResultProviderBase() = default;
    virtual bool HasPendingResult() const = 0;
    virtual void CancelResult() = 0;
};

template <class TResult>
class IPanelResultProvider : public IPanelResultProviderBase {
public:
    virtual void BindResult(std::shared_ptr<PanelResult<TResult>> result) = 0;
};

template <class TResult>
class BasePanelWithResult : public BasePanel, public IPanelResultProvider<TResult> {
public:
    void BindResult(std::shared_ptr<PanelResult<TResult>> boundResult) override { result_ = std::move(boundResult); }
    bool HasPendingResult() const override { return result_ && !result_->IsDone(); }
    void CancelResult() override {
        if (!HasPendingResult()) return;
        result_->SetCanceled();
        result_.reset();
    }

protected:
    // Answers and closes the top panel (which is this one while it completes). Nothing at all
    // without a bound result; the answer but no pop while the application quits.
    void Complete(TResult value);

private:
    std::shared_ptr<PanelResult<TResult>> result_;
};

}  // namespace game

#include "game/Managers/PanelManager.h"

namespace game {

template <class TResult>
void BasePanelWithResult<TResult>::Complete(TResult value) {
    if (!result_) return;
    result_->SetResult(std::move(value));
    result_.reset();
    if (PanelManager::IsInitialized()) PanelManager::Instance()->Pop();
}

}  // namespace game
