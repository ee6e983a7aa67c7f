#include "StartupSteps.h"

#include "Managers/LubanManager.h"
#include "Managers/SavingManager.h"
#include "Utils/PinyinTagger.h"

void RunStartupSteps() {
    SavingManager::Instance()->InitializeOnStartup();
    PinyinTagger::Instance()->Init();
    LubanManager::Instance()->LoadAllTablesSync();
}
