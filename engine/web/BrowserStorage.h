#pragma once
// BrowserStorage: the data folder of the web build is an IndexedDB file system that the page mounts
// and fills from the browser's storage before the game starts (web/pre.js). The page copies the
// folder back after every write; SyncToBrowser (after each save) starts the copy at once. Copies run
// in the background, one at a time (a request while one runs makes one more run after it).
namespace engine::BrowserStorage {

void SyncToBrowser();
// Whether a save is not yet in the browser's storage (for a second at most, so a broken storage
// does not hold the game): the host takes no input until it is, so a guess or a win that was shown
// is never lost to a closed tab.
bool SavePending();

}  // namespace engine::BrowserStorage
