#pragma once

namespace crostic {

// The data folder of the browser build lives in memory and is kept in IndexedDB: the page loads
// it before the game starts, and WriteBack copies it there again (asynchronously; a copy asked
// for while one runs follows it). Closing the tab therefore loses at most the last flush. When
// IndexedDB is missing or full the page says so in the console and the game plays on.
class BrowserStorage {
  public:
    static void WriteBack();
};

}  // namespace crostic
