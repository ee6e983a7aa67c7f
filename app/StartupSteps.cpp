#include "StartupSteps.h"

#include "game/Managers/ADManager.h"
#include "game/Managers/LubanManager.h"
#include "game/Managers/SavingManager.h"
#include "game/Utils/PinyinTagger.h"

void RunStartupSteps() {
    game::SavingManager::Instance()->InitializeOnStartup();
    game::PinyinTagger::Instance()->Init();
    game::LubanManager::Instance()->LoadAllTablesSync();
    game::ADManager::Instance();   // starts the ad network on its first frame
}
