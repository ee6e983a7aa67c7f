#pragma once
// The game's start-up work, in its fixed order: open the last used save slot (which also hands the
// progress to the progress service), load the pinyin dictionary, then load the configuration tables
// and build the two categories' level records (which needs the dictionary). The ad service is made
// here too; it starts its network on its first frame.
void RunStartupSteps();
