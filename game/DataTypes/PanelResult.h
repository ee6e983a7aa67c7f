#pragma once
// PanelResult<TResult>: the answer a panel hands back to the code that opened it, shared by both. It
// becomes done exactly once, with a value or cancelled (the panel was closed without an answer), and
// never changes after. A routine waits for it with `co_await result->WaitUntilDone();`.
#include "engine/core/Coroutine.h"

namespace game {

template <class TResult>
class PanelResult {
public:
    bool IsDone() const { return isDone_; }
    bool IsCanceled() const { return isCanceled_; }
    const TResult& Result() const { return result_; }

    // The framework's own: the first of the two to arrive wins.
    void SetResult(TResult result) {
        if (isDone_) return;
        isDone_ = true;
        result_ = std::move(result);
    }
    void SetCanceled() {
        if (isDone_) return;
        isDone_ = true;
        isCanceled_ = true;
        result_ = TResult{};
    }

    // Resumes the awaiting routine in the first frame in which the result is done. The awaiting
    // routine must keep the result (its shared_ptr) while it waits.
    engine::WaitAwaiter WaitUntilDone() const {
        return engine::Until([this] { return isDone_; });
    }

private:
    bool isDone_ = false;
    bool isCanceled_ = false;
    TResult result_{};
};

}  // namespace game
