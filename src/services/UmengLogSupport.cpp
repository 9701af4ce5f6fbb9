/*
 * Counts uses of props and gift-fish catches: each public method passes report() the adder and
 * getter of its own total as member pointers, along with two names.
 */
#include "services/UmengLogSupport.h"

#include <string>

#include "data/GameData.h"
#include "engine/base/Log.h"
#include "services/DataStatistics.h"

namespace {

// Adds 1 to a total in the player record, sends `event` with "Total" = the new total, then
// writes the log line "<logName>,<total>".
void report(void (GameData::*add)(), int (GameData::*total)() const, const char* event,
            const char* logName) {
    GameData* data = GameData::getInstance();
    (data->*add)();
    // Read after the addition, so the event includes this use: a total of 4 becomes 5, sent as
    // Total = "5" and logged as "useBomb,5".
    const int newTotal = (data->*total)();
    DataStatistics::umengEvent(event, {{"Total", std::to_string(newTotal)}});
    engine::log("%s,%d", logName, newTotal);
}

}  // namespace

UmengLogSupport* UmengLogSupport::getInstance() {
    static UmengLogSupport* instance = new UmengLogSupport();
    return instance;
}

void UmengLogSupport::useBomb() {
    report(&GameData::addUseBomb, &GameData::getUseBomb, "UseBomb", "useBomb");
}

void UmengLogSupport::useLaser() {
    report(&GameData::addUseLaser, &GameData::getUseLaser, "UseLaser", "useLaser");
}

void UmengLogSupport::useFoods() {
    report(&GameData::addUseFoods, &GameData::getUseFoods, "UseFoods", "useFoods");
}

void UmengLogSupport::useEnergyBall() {
    // The event is named UseBall, unlike the log line's useEnergyBall.
    report(&GameData::addUseEnergyBall, &GameData::getUseEnergyBall, "UseBall", "useEnergyBall");
}

void UmengLogSupport::catchGiftFish() {
    report(&GameData::addGiftFish, &GameData::getGiftFish, "GiftFish", "catchGiftFish");
}
