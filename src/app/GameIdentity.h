#pragma once

#include "engine/base/AppIdentity.h"

// The names the engine runs under for this game: its data folder ("tidecatch/tidecatch"
// under the user's data folder, or $TIDECATCH_DATA_DIR), its save "tidecatch.sqlite", the
// "tidecatch-" screenshots and the "tidecatch-layout" format of its layout files. Every
// entry point (the desktop, the web page, the Java host's driver) installs them first.
// Header-only, so that the engine's tests, which read the game's fixtures, can run under
// these names without linking the game.
namespace GameIdentity {

inline engine::AppIdentity identity() {
    engine::AppIdentity names;
    names.organization = "tidecatch";
    names.application = "tidecatch";
    names.storeFileName = "tidecatch.sqlite";
    names.dataDirVariable = "TIDECATCH_DATA_DIR";
    names.screenshotPrefix = "tidecatch-";
    names.layoutFormat = "tidecatch-layout";
    return names;
}

// Gives the engine the game's names.
inline void install() {
    engine::AppIdentity::set(identity());
}

}  // namespace GameIdentity
