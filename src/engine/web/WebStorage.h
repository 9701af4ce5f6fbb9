#pragma once

namespace engine {

// The save in the browser's persistent storage. The page's script mounts the folder
// SAVE_DIRECTORY from IndexedDB (Emscripten's IDBFS) and reads it back before the game
// starts; files written there live in memory until they are copied out, which sync() asks
// for. Copies run one at a time: a request while one runs is served by one more copy after
// it, and a copy the browser refuses is made again a little later, so the last state
// written always reaches the storage.
class WebStorage {
public:
    static constexpr const char* SAVE_DIRECTORY = "/save";

    // True when the page mounted the save folder on the browser's storage; false (one log
    // line) when saves cannot outlive the tab, as in a private window without IndexedDB.
    static bool isPersistent();
    // Copies the save folder to the browser's storage, now or after the copy that runs.
    static void sync();
};

}  // namespace engine
