#pragma once
#include "engine/text/TextMetrics.h"

namespace engine {

// The metrics used when no fonts are loaded: CJK one em wide, spaces 0.3 em, the rest 0.55 em.
class ApproximateTextMetrics final : public TextMetrics {
public:
    float Advance(char32_t code, float size) const override;
    float Ascent(float size) const override { return size * 0.88f; }
    float Descent(float size) const override { return size * 0.24f; }
};

}  // namespace engine
