#pragma once

namespace engine {

// The signals that ask a running game to end: hang-up (its terminal was closed),
// terminate, interrupt (Ctrl+C) and quit. While they are caught, each only notes that it
// came; the frame loop then ends the run the usual way, so that the player's record is
// saved, and a second signal during that save changes nothing: the save is finished.
class QuitSignals {
public:
    // Catches the four signals from now until the process ends: one that comes after the
    // run, while the program closes, must not cut that short either.
    static void catchAll();
    // The first signal that came since catchAll(), or 0.
    static int received();
    // "SIGHUP", "SIGTERM", "SIGINT", "SIGQUIT", or "a signal".
    static const char* name(int signal);
};

}  // namespace engine
