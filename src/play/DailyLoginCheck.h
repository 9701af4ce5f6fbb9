#pragma once

class GameLayer;

// The daily login check: on the first entry of the play scene in a run of the game, the
// stored streak moves on by the days since the last counted login, and the login reward
// dialog opens when today's reward has not been taken. The verdict is worked out apart from
// the store, so that it can be held against the rules on its own.
class DailyLoginCheck {
public:
    static constexpr int LOGIN_LAYER_Z_ORDER = 10;  // the login dialog, on the play scene

    // What the check makes of the stored streak on a given day.
    struct Verdict {
        bool offer = false;   // the dialog opens
        bool newDay = false;  // today becomes the last login, its reward not taken yet
        int storeDay = 0;     // the streak day to store; 0 keeps the stored one
    };
    // today and lastLogin: day numbers (getCurrDays()); storedDay: the streak day, 1 to 7
    // when the record is sound (0 on a first run).
    static Verdict judge(long today, long lastLogin, int storedDay, bool rewardTaken);

    // Once in a run: applies the verdict to the player data in one write and opens the
    // dialog on `gameLayer` when it offers one. True when the dialog opened.
    static bool checkEveryDayLogin(GameLayer* gameLayer);
    // Opens the login reward dialog on `gameLayer`; false (logged) when it cannot be made.
    static bool showLoginLayer(GameLayer* gameLayer);
};
