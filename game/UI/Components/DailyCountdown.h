#pragma once
// DailyCountdown: a text showing the daily category's date and the time left until the next day's
// slice of levels arrives (at local midnight), refreshed once a second. With `onlyInDailyCategory`
// it shows only while the daily category is played (the gameplay screen); otherwise always (the menu).
#include <chrono>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace game {

class DailyCountdown : public engine::Component {
public:
    // What the builder hands over, once, before the first frame.
    struct Parts {
        engine::Text* text = nullptr;
        bool onlyInDailyCategory = false;
    };
    void Bind(const Parts& parts) { parts_ = parts; }

    void Start() override;
    void Update() override;

    // "12月24日 · 距下一批 05:12:33"; `secondsLeft` is clamped to 0..24 h.
    static std::string Format(std::chrono::year_month_day date, long secondsLeft);
    // Seconds from the local time of day `now` to the next local midnight.
    static long SecondsToMidnight(std::time_t now);

private:
    void Refresh();
    std::time_t shownAt_ = 0;
    Parts parts_;
};

}  // namespace game
