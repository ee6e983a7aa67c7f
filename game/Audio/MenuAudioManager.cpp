/*
 * Requests the menu music at start, or does nothing without a BGMManager.
 */
#include "game/Audio/MenuAudioManager.h"

#include "game/Managers/BGMManager.h"

namespace game {

void MenuAudioManager::Start() {
    Component::Start();
    if (auto* music = BGMManager::Instance()) music->PlayMainBGM();
}

}  // namespace game
