#pragma once
// BrowserStorage: the data folder of the web build is an IndexedDB file system that the page mounts
// and fills from the browser's storage before the game starts (web/pre.js). SyncToBrowser copies
// the folder back; it returns at once and the copy finishes in the background, one at a time (a
// request while one runs makes one more run after it).
namespace engine::BrowserStorage {

void SyncToBrowser();

}  // namespace engine::BrowserStorage
