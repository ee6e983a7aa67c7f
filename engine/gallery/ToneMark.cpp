#include "engine/gallery/ToneMark.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

void ToneMark::LateUpdate() {
    UiBehaviour::LateUpdate();
    if (pinyin_) rectTransform()->SetWorldPosition(pinyin_->GetCharWorldCenter(vowelIndex_));
}

}  // namespace engine
