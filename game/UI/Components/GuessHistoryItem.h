#pragma once
// GuessHistoryItem: one row of the guess history, one GuessCharBox per guess character coloured by
// the guess's outcome, box k being the row's child k. A screen reader reads the row as Spoken says.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Template.h"

namespace game {

class GuessCharBox;
struct GuessOutcome;

class GuessHistoryItem : public engine::Component {
public:
    // What the builder hands over, once, before the first frame.
    struct Parts {
        engine::Template<GuessCharBox> characterBoxPrefab;
    };
    void Bind(const Parts& parts) { parts_ = parts; }

    void SetContent(const GuessOutcome& outcome);
    // Each character with its reading and its verdicts in words ("好 hǎo 正确；…"): one word when the
    // character, its reading and its tone agree, else one for each.
    static std::string Spoken(const GuessOutcome& outcome);

private:
    Parts parts_;
};

}  // namespace game
