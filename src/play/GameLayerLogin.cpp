// The play scene's daily login check (the work is DailyLoginCheck's).
#include "play/GameLayer.h"

#include "play/DailyLoginCheck.h"

void GameLayer::checkEveryDayLogin() {
    DailyLoginCheck::checkEveryDayLogin(this);
}
