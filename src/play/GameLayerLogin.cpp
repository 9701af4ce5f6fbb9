// The daily login check: on the first entry of the play scene in a run of the game, the
// login reward dialog opens when today's reward has not been taken.
#include "play/GameLayer.h"

#include "bonus/LoginLayer.h"
#include "data/GameData.h"
#include "engine/base/Log.h"

void GameLayer::checkEveryDayLogin() {
    GameData* data = GameData::getInstance();
    if (data->getIsShowLayer()) {
        return;
    }
    data->setIsShowLayer(true);
    // The day's login bookkeeping reaches the disk in one write, whatever moment a crash
    // comes at.
    GameData::SaveBatch batch;

    const long today = getCurrDays();
    const long last = data->readPlayerLoginTime();
    const long diff = today - last;
    if (diff < 0) {
        // The clock was set back: nothing is offered and nothing stored changes, so setting
        // the clock to and fro earns no extra days.
        engine::log(
            "GameLayer::checkEveryDayLogin: today (day %ld) is before the last login "
            "(day %ld); no login reward",
            today, last);
        return;
    }
    if (diff == 0) {
        if (data->readPlayerIsGetAward()) {
            return;
        }
        const int day = data->readPlayerLoginDayNum();
        if (day < 1 || day > LoginLayer::DAY_COUNT) {
            engine::log(
                "GameLayer::checkEveryDayLogin: the stored login day %d is out of range; "
                "the streak starts again at day 1",
                day);
            data->savePlayerLoginDayNum(1);
        }
    } else if (diff == 1) {
        // The next day: the streak goes on, and after day 7 starts again. A stored day out of
        // range (an edited record) starts it again too.
        const int day = data->readPlayerLoginDayNum();
        data->savePlayerLoginTime(today);
        data->savePlayerIsGetAward(false);
        data->savePlayerLoginDayNum(day >= 1 && day < LoginLayer::DAY_COUNT ? day + 1 : 1);
    } else {
        // A day was missed, or this is the first run (no day stored, that is day 0).
        data->savePlayerLoginTime(today);
        data->savePlayerLoginDayNum(1);
        data->savePlayerIsGetAward(false);
    }
    showLoginLayer();
}

bool GameLayer::showLoginLayer() {
    LoginLayer* dialog = LoginLayer::create(this);
    if (!dialog) {
        dialog = LoginLayer::create(this);
    }
    if (!dialog) {
        engine::log(
            "GameLayer: the login reward cannot be shown; it is offered again at the "
            "next start today");
        return false;
    }
    addChild(dialog, LOGIN_LAYER_Z_ORDER);
    return true;
}
