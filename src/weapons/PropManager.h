#pragma once

class PropBait;

// Knows the bait that lies in the water now, if any. The play scene sets it when the player
// drops a bait and clears it when the bait has faded; the fish read it to swim to the bait,
// and the bait button refuses a new bait while one is here. One per process, made on first
// use.
class PropManager {
public:
    static PropManager* getInstance();
    // Drops the holder (tests).
    static void destroyInstance();
    // Takes the bait out of the holder if it is the current one; makes no holder.
    static void forgetBait(const PropBait* bait);

    // The bait in the water. Not kept: the play scene keeps it, and a bait that goes away
    // takes itself out of here.
    PropBait* currentBait = nullptr;

private:
    PropManager() = default;
};
