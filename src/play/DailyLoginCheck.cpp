#include "play/DailyLoginCheck.h"

#include "bonus/LoginLayer.h"
#include "data/GameData.h"
#include "engine/base/Log.h"
#include "play/GameLayer.h"

namespace {

bool isStreakDay(int day) {
    return day >= 1 && day <= LoginLayer::DAY_COUNT;
}

}  // namespace

DailyLoginCheck::Verdict DailyLoginCheck::judge(long today, long lastLogin, int storedDay,
                                                bool rewardTaken) {
    const long diff = today - lastLogin;
    Verdict verdict;
    if (diff < 0) {
        // The clock was set back: nothing is offered and nothing stored changes, so setting
        // the clock to and fro earns no extra days.
        return verdict;
    }
    if (diff == 0) {
        if (rewardTaken) {
            return verdict;
        }
        verdict.offer = true;
        // An edited record's day out of range starts the streak again.
        verdict.storeDay = isStreakDay(storedDay) ? 0 : 1;
        return verdict;
    }
    verdict.offer = true;
    verdict.newDay = true;
    // The next day: the streak goes on, and after the last day starts again. A missed day,
    // a first run (no day stored, that is day 0) or a stored day out of range starts it
    // again too.
    verdict.storeDay = diff == 1 && isStreakDay(storedDay) && storedDay < LoginLayer::DAY_COUNT
                           ? storedDay + 1
                           : 1;
    return verdict;
}

bool DailyLoginCheck::checkEveryDayLogin(GameLayer* gameLayer) {
    GameData* data = GameData::getInstance();
    if (data->getIsShowLayer()) {
        return false;
    }
    data->setIsShowLayer(true);
    // The day's login bookkeeping reaches the disk in one write, whatever moment a crash
    // comes at.
    GameData::SaveBatch batch;

    const long today = getCurrDays();
    const long last = data->readPlayerLoginTime();
    const int day = data->readPlayerLoginDayNum();
    const Verdict verdict = judge(today, last, day, data->readPlayerIsGetAward());
    if (today < last) {
        engine::log(
            "GameLayer::checkEveryDayLogin: today (day %ld) is before the last login "
            "(day %ld); no login reward",
            today, last);
    }
    if (verdict.newDay) {
        data->savePlayerLoginTime(today);
        data->savePlayerIsGetAward(false);
    } else if (verdict.storeDay != 0) {
        engine::log(
            "GameLayer::checkEveryDayLogin: the stored login day %d is out of range; "
            "the streak starts again at day 1",
            day);
    }
    if (verdict.storeDay != 0) {
        data->savePlayerLoginDayNum(verdict.storeDay);
    }
    return verdict.offer && showLoginLayer(gameLayer);
}

bool DailyLoginCheck::showLoginLayer(GameLayer* gameLayer) {
    if (!gameLayer) {
        return false;
    }
    LoginLayer* dialog = LoginLayer::create(gameLayer);
    if (!dialog) {
        dialog = LoginLayer::create(gameLayer);
    }
    if (!dialog) {
        engine::log(
            "GameLayer: the login reward cannot be shown; it is offered again at the "
            "next start today");
        return false;
    }
    gameLayer->addChild(dialog, LOGIN_LAYER_Z_ORDER);
    return true;
}
