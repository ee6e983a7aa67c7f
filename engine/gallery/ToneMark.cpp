/*
 * Puts the mark back over its vowel in every LateUpdate, so it follows text that Update or a
 * routine moved or changed in that frame.
 */
#include "engine/gallery/ToneMark.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/ToneMarkLayout.h"

namespace engine {

void ToneMark::LateUpdate() {
    UiBehaviour::LateUpdate();
    if (!pinyin_) return;
    // The raise is a share of the pinyin's font size, scaled because the position set below is in
    // world space.
    const float raise = overUmlaut_ ? ToneMarkLayout::UmlautRaise * pinyin_->FontSize() * rectTransform()->Geometry().scale.y : 0;
    rectTransform()->SetWorldPosition(pinyin_->GetCharWorldCenter(vowelIndex_) + Vector2{0, raise});
}

}  // namespace engine
