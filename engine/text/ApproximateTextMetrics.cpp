/*
 * Estimates advances from the kind of character and the font size, without font data.
 */
#include "engine/text/ApproximateTextMetrics.h"

namespace engine {

float ApproximateTextMetrics::Advance(char32_t code, float size) const {
    if (code == '\n') return 0;
    if (IsWideCharacter(code)) return size;
    return code == ' ' ? size * 0.3f : size * 0.55f;
}

}  // namespace engine
