/*
 * Keeps the player's progress in memory beside a key-value settings store and decides when that
 * store goes to the disk. Payouts and most setters flush at once, while coin and experience
 * changes only mark a save as due, which update() carries out as game time passes. Both ways end
 * in flushRecord(), where an open SaveBatch holds the write back. Prop counts and the login and
 * timed-level values have no copy in memory; their getters read the store. Level thresholds come
 * from rows built in the constructor, and the current one is looked up again at every level-up.
 */
#include "data/GameData.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>

#include "data/GameClock.h"
#include "data/LevelTable.h"
#include "data/ToUTF8.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/io/UserDefault.h"

namespace {

GameData* g_gameData = nullptr;

// Settings-store keys of the player record.
constexpr const char* kKeyScore = "m_score";
constexpr const char* kKeyNewUser = "m_bNewUser";
constexpr const char* kKeySuperCannonTips = "m_bSuperCannonTips";
constexpr const char* kKeyCurLevel = "m_cur_level";
constexpr const char* kKeyCurExp = "m_cur_exp";
constexpr const char* kKeyCurPower = "m_cur_power";
constexpr const char* kKeyCurPowerCount = "m_cur_power_count";
constexpr const char* kKeyUseBomb = "useBomb";
constexpr const char* kKeyUseLaser = "useLaser";
constexpr const char* kKeyUseBall = "useBall";
constexpr const char* kKeyUseFoods = "useFoods";
constexpr const char* kKeyCatchGiftFish = "catchGiftFish";
constexpr const char* kKeyLaser = "Key_Laser";
constexpr const char* kKeyBomb = "Key_Bomb";
constexpr const char* kKeyFood = "Key_Food";
constexpr const char* kKeyEnergy = "Key_Energy";
// Filled with the voucher type's number, not its worth: the voucher worth 5 is type 2 and lies
// under Key_Tariffe_2.
constexpr const char* kKeyTariffeFormat = "Key_Tariffe_%d";
constexpr const char* kKeyLoginTime = "Player_Login_Time";
constexpr const char* kKeyLoginDay = "Player_Login_Day";
constexpr const char* kKeyIsGetAward = "Player_Is_GetAward";
constexpr const char* kKeyTimeLvTime = "Key_Time_Lv_Time";
constexpr const char* kKeyCurTimeLv = "Key_Cur_Time_Lv";
constexpr const char* kKeyCurTimeLvTime = "Key_Cur_Time_Lv_Time";
constexpr const char* kKeyCurTimeLvMoney = "Key_Cur_Time_Lv_Money";
constexpr const char* kKeyCurTimeLvStatus = "Key_CurTimeLvStatus";
constexpr const char* kKeyIsComplete = "Key_Is_Complete";

// Defaults for a key that is missing, that is, a new player's values.
constexpr int kDefaultScore = 1000;
constexpr int kDefaultLaser = 1;
constexpr int kDefaultBomb = 1;
constexpr int kDefaultFood = 2;
constexpr int kDefaultEnergy = 1;
constexpr int kDefaultCurTimeLvStatus = 1;

// Seconds; what float frame steps may fall short of a delay.
constexpr float kTimeSlack = 1e-4f;

// Worth of one voucher of each Tarriffe_Type.
constexpr int kTariffeWorth[] = {1, 2, 5, 10};
// Taken from the worth table, so the range check and the total follow it when a voucher type is
// added.
constexpr int kTariffeTypeCount = sizeof(kTariffeWorth) / sizeof(kTariffeWorth[0]);

engine::UserDefault* store() {
    return engine::UserDefault::getInstance();
}

// Seconds of play, for log lines.
double playTime() {
    engine::Director* director = engine::Director::existingInstance();
    return director ? director->getTotalTime() : 0;
}

// The keys that reach the disk at once: write, then flush the whole record.
void writeAndFlush(const char* key, int value) {
    store()->setIntegerForKey(key, value);
    GameData::getInstance()->save();
}
void writeAndFlush(const char* key, bool value) {
    store()->setBoolForKey(key, value);
    GameData::getInstance()->save();
}
void writeAndFlush(const char* key, float value) {
    store()->setFloatForKey(key, value);
    GameData::getInstance()->save();
}

std::string tariffeKey(int type) {
    char key[32];
    std::snprintf(key, sizeof key, kKeyTariffeFormat, type);
    return key;
}

}  // namespace

// g_gameData is assigned only after the constructor returns. Nothing the constructor calls may use
// getInstance(), as writeAndFlush() does: it would still find null and start building another
// record.
GameData* GameData::getInstance() {
    if (!g_gameData) {
        g_gameData = new GameData;
    }
    return g_gameData;
}

// No SaveBatch may be alive here: its destructor would reach a newly made record with depth 0 and
// count it down to -1.
void GameData::destroyInstance() {
    delete g_gameData;
    g_gameData = nullptr;
}

GameData::GameData() {
    // The memory-only fields (login layer shown, catch-rate factor, game type) keep their
    // initial values; everything else comes from the store, with the load clamps.
    engine::UserDefault* values = store();
    // A snapshot: later changes to the stored vouchers do not reach it, only setTariffeCount()
    // does.
    _tariffeCount = getTotalTariffe();

    _gameScore = values->getIntegerForKey(kKeyScore, kDefaultScore);
    _newUser = values->getBoolForKey(kKeyNewUser, true);
    _superCannonTipsShown = values->getBoolForKey(kKeySuperCannonTips, false);
    loadLogNumbers();
    _gameScore = std::max(_gameScore, 0);

    _curLevel = values->getIntegerForKey(kKeyCurLevel, 1);
    // A stored level of 0 or below becomes 1. There is no upper clamp; a level at or past the top
    // simply gets no next-level row.
    if (_curLevel <= 0) {
        _curLevel = 1;
    }
    _curExp = std::max(values->getIntegerForKey(kKeyCurExp, 0), 0);
    _currentPower = std::max(values->getIntegerForKey(kKeyCurPower, 0), 0);
    _currentPowerCount = std::max(values->getIntegerForKey(kKeyCurPowerCount, 0), 0);

    // The rows must exist before the lookup below, which leaves the player without a threshold
    // when the list is empty.
    initUserExp();
    updateNextLevelRecord();
}

GameData::~GameData() = default;

GameData::SaveBatch::SaveBatch() {
    ++GameData::getInstance()->_batchDepth;
}

GameData::SaveBatch::~SaveBatch() {
    GameData* data = GameData::getInstance();
    // Batches nest: with two alive, the inner one takes the depth from 2 to 1 and writes nothing,
    // and the outer one takes it to 0 and flushes. If no flush was asked for in between, nothing
    // is written at all.
    if (--data->_batchDepth == 0 && data->_batchFlush) {
        data->flushRecord();
    }
}

void GameData::save() {
    flushRecord();
}

void GameData::saveSoon() {
    // A save already due keeps its first deadline. Changes at 0 s and 1.9 s both go out at about 2
    // s; restarting the delay would let a steady stream of wins put the write off indefinitely.
    if (!_saveDue) {
        _saveDue = true;
        _saveDueIn = kSaveDelay;
    }
}

void GameData::update(float dt) {
    // While a save is due the retry timer stands still, because the coming flush hands the store's
    // waiting values over too and restarts that timer.
    if (_saveDue) {
        _saveDueIn -= dt;
        // Frame steps do not add up to the delay exactly.
        if (_saveDueIn <= kTimeSlack) {
            flushRecord();
        }
        return;
    }
    _retryIn -= dt;
    if (_retryIn <= kTimeSlack) {
        _retryIn = kSaveDelay;
        // The store said once that saving waits; it is tried again at this pace.
        if (store()->hasUnsavedChanges()) {
            store()->flushInBackground();
        }
    }
}

// Copies the fields kept in memory into the store without touching the disk. The new-user flag is
// not among them, since setNewUser() stores it itself.
void GameData::writeRecord() {
    engine::UserDefault* values = store();
    values->setIntegerForKey(kKeyCurPower, _currentPower);
    values->setIntegerForKey(kKeyCurPowerCount, _currentPowerCount);
    values->setIntegerForKey(kKeyScore, _gameScore);
    values->setBoolForKey(kKeySuperCannonTips, _superCannonTipsShown);
    values->setIntegerForKey(kKeyCurExp, _curExp);
    values->setIntegerForKey(kKeyCurLevel, _curLevel);
    saveLogNumber();
}

void GameData::flushRecord() {
    if (_batchDepth > 0) {
        // Only noted here. _saveDue stays as it is, so a promised save is still pending until the
        // batch ends and the flush really runs.
        _batchFlush = true;
        return;
    }
    _batchFlush = false;
    // This write carries whatever saveSoon() was waiting for, so the promised one is dropped.
    _saveDue = false;
    _retryIn = kSaveDelay;
    writeRecord();
    engine::logVerbose("GameData: saving the record at %.2f s: %d coins, level %d, exp %d",
                       playTime(), _gameScore, _curLevel, _curExp);
    // The store logs a refused write itself and keeps the values for the next try.
    store()->flushInBackground();
}

int GameData::changeScore(int delta, bool /*flag*/) {
    // Summed in 64 bits so that both limits can be checked before narrowing. With 100 coins, -150
    // gives -50 and is refused; 2147483000 + 1000 passes INT_MAX and is kept at 2147483647.
    int64_t balance = static_cast<int64_t>(_gameScore) + delta;
    if (balance < 0) {
        return 0;
    }
    if (balance > INT_MAX) {
        // The balance is a 32-bit count; a win past its end fills it rather than wrapping.
        engine::log("GameData::changeScore: %d + %d passes the largest balance; kept at %d",
                    _gameScore, delta, INT_MAX);
        balance = INT_MAX;
    }
    _gameScore = static_cast<int>(balance);
    engine::logVerbose("GameData: %d coins (%+d) at %.2f s", _gameScore, delta, playTime());
    saveSoon();
    // Posted after the new balance is in place, so an observer that calls getGameScore() reads the
    // changed value.
    engine::NotificationCenter::getInstance()->postNotification(kScoreChangeNotification);
    return _gameScore;
}

void GameData::setNewUser(bool newUser) {
    _newUser = newUser;
    writeAndFlush(kKeyNewUser, newUser);
}

// The default must be the one the matching getter uses. With no laser key stored the player has 1,
// so a change of 2 stores 3; a default of 0 here would lose the starting prop.
void GameData::changePropCount(const char* key, int defaultCount, int delta) {
    engine::UserDefault* values = store();
    values->setIntegerForKey(key, values->getIntegerForKey(key, defaultCount) + delta);
    save();
}

int GameData::getLaserCount() const {
    return store()->getIntegerForKey(kKeyLaser, kDefaultLaser);
}
void GameData::changeLaserFire(int delta) {
    changePropCount(kKeyLaser, kDefaultLaser, delta);
}
int GameData::getBombCount() const {
    return store()->getIntegerForKey(kKeyBomb, kDefaultBomb);
}
void GameData::changeBomb(int delta) {
    changePropCount(kKeyBomb, kDefaultBomb, delta);
}
int GameData::getFoodCount() const {
    return store()->getIntegerForKey(kKeyFood, kDefaultFood);
}
void GameData::changeFood(int delta) {
    changePropCount(kKeyFood, kDefaultFood, delta);
}
int GameData::getEnergyBallCount() const {
    return store()->getIntegerForKey(kKeyEnergy, kDefaultEnergy);
}
void GameData::changeEnergyBall(int delta) {
    changePropCount(kKeyEnergy, kDefaultEnergy, delta);
}

bool GameData::setCurrentPowerCount(int count) {
    if (count > 1) {
        return false;
    }
    // Memory only; the count reaches the store with the next flushed record.
    _currentPowerCount = std::max(count, 0);
    return true;
}

void GameData::setShowSuperCannonTips(bool shown) {
    // The field has to change along with the key: the flush that follows writes the field under
    // the same key, and an old value there would undo the new one.
    _superCannonTipsShown = shown;
    writeAndFlush(kKeySuperCannonTips, shown);
}

// Replaces the counters in memory, so uses added since the last saveLogNumber() are lost when this
// is called again.
void GameData::loadLogNumbers() {
    engine::UserDefault* values = store();
    _useBomb = values->getIntegerForKey(kKeyUseBomb, 0);
    _useLaser = values->getIntegerForKey(kKeyUseLaser, 0);
    _useEnergyBall = values->getIntegerForKey(kKeyUseBall, 0);
    _useFoods = values->getIntegerForKey(kKeyUseFoods, 0);
    _giftFish = values->getIntegerForKey(kKeyCatchGiftFish, 0);
}

void GameData::saveLogNumber() {
    engine::UserDefault* values = store();
    values->setIntegerForKey(kKeyUseBomb, _useBomb);
    values->setIntegerForKey(kKeyUseLaser, _useLaser);
    values->setIntegerForKey(kKeyUseBall, _useEnergyBall);
    values->setIntegerForKey(kKeyUseFoods, _useFoods);
    values->setIntegerForKey(kKeyCatchGiftFish, _giftFish);
}

long GameData::readPlayerLoginTime() const {
    return store()->getIntegerForKey(kKeyLoginTime, 0);
}
void GameData::savePlayerLoginTime(long days) {
    // The cast selects the int overload; a long would be ambiguous between int, bool and float.
    // Day numbers fit easily, being around 20000 in 2024.
    writeAndFlush(kKeyLoginTime, static_cast<int>(days));
}
int GameData::readPlayerLoginDayNum() const {
    return store()->getIntegerForKey(kKeyLoginDay, 0);
}
void GameData::savePlayerLoginDayNum(int day) {
    writeAndFlush(kKeyLoginDay, day);
}
bool GameData::readPlayerIsGetAward() const {
    return store()->getBoolForKey(kKeyIsGetAward, false);
}
void GameData::savePlayerIsGetAward(bool taken) {
    writeAndFlush(kKeyIsGetAward, taken);
}

int GameData::readTimeLvTime() const {
    return store()->getIntegerForKey(kKeyTimeLvTime, 0);
}
void GameData::saveTimeLvTime(int date) {
    writeAndFlush(kKeyTimeLvTime, date);
}
int GameData::readCurTimeLv() const {
    return store()->getIntegerForKey(kKeyCurTimeLv, 0);
}
void GameData::saveCurTimeLv(int index) {
    writeAndFlush(kKeyCurTimeLv, index);
}
float GameData::readCurTimeLvTime() const {
    return store()->getFloatForKey(kKeyCurTimeLvTime, 0);
}
void GameData::saveCurTimeLvTime(float seconds) {
    writeAndFlush(kKeyCurTimeLvTime, seconds);
}
void GameData::noteCurTimeLvTime(float seconds) {
    // Put in the store straight away, so readCurTimeLvTime() returns the new seconds before the
    // flush.
    store()->setFloatForKey(kKeyCurTimeLvTime, seconds);
    saveSoon();
}
int GameData::readCurTimeLvMoney() const {
    return store()->getIntegerForKey(kKeyCurTimeLvMoney, 0);
}
void GameData::saveCurTimeLvMoney(int coins) {
    writeAndFlush(kKeyCurTimeLvMoney, coins);
}
int GameData::readCurTimeLvStatus() const {
    return store()->getIntegerForKey(kKeyCurTimeLvStatus, kDefaultCurTimeLvStatus);
}
void GameData::saveCurTimeLvStatus(int status) {
    writeAndFlush(kKeyCurTimeLvStatus, status);
}
bool GameData::readTimeLvIsCommplete() const {
    return store()->getBoolForKey(kKeyIsComplete, false);
}
void GameData::saveTimeLvIsComplete(bool complete) {
    writeAndFlush(kKeyIsComplete, complete);
}

int GameData::getTariffeByType(Tarriffe_Type type) const {
    if (type < 0 || type >= kTariffeTypeCount) {
        engine::log("GameData::getTariffeByType: no voucher type %d", static_cast<int>(type));
        return 0;
    }
    return store()->getIntegerForKey(tariffeKey(type), 0);
}

int GameData::getTotalTariffe() const {
    int total = 0;
    for (int type = 0; type < kTariffeTypeCount; ++type) {
        // Counts are weighted by worth: three vouchers of 2 and one of 10 total 16.
        total += getTariffeByType(static_cast<Tarriffe_Type>(type)) * kTariffeWorth[type];
    }
    return total;
}

// Expands the level ranges into one row per level. updateNextLevelRecord() takes the row of level
// L to be at index L - 1, so the ranges must start at level 1 and run upward without gaps or
// overlaps.
void GameData::initUserExp() {
    UserExpList rows;
    rows.reserve(kLevelRowCount);
    for (const LevelExpRange& range : kLevelExpRanges) {
        for (int level = range.firstLevel; level <= range.lastLevel; ++level) {
            rows.emplace_back(GameUserExp::create(level, range.exp));
        }
    }
    setUserExps(rows);
}

void GameData::updateNextLevelRecord() {
    // No row means no threshold, and addExp() then only accumulates.
    if (_curLevel < 1 || _curLevel >= kTopLevel || _userExps.empty()) {
        _nextLevelRecord = nullptr;
        return;
    }
    // The threshold of level L is the exp of the row of level L + 2 (row index L + 1).
    // Levels 97 and 98 would point past the last row; they keep the last row's amount, so
    // the climb to the top level goes on at the pace of the levels before it.
    size_t row = std::min(static_cast<size_t>(_curLevel) + 1, _userExps.size() - 1);
    _nextLevelRecord = _userExps[row];
}

bool GameData::addExp(int gain) {
    // Saturate: at the top level experience only piles up.
    int64_t total = std::clamp<int64_t>(static_cast<int64_t>(_curExp) + gain, INT_MIN, INT_MAX);
    bool levelledUp = false;
    // The threshold must be passed, not just reached. If it were 100, a player with 90 would stay
    // at 100 after gaining 10, but gaining 11 would raise the level and leave 0. One call raises
    // at most one level, however large the gain.
    if (_nextLevelRecord && total > _nextLevelRecord->getExp()) {
        upgradeUser();
        levelledUp = true;
    } else {
        _curExp = static_cast<int>(total);
    }
    store()->setIntegerForKey(kKeyCurExp, _curExp);
    saveSoon();
    return levelledUp;
}

void GameData::upgradeUser() {
    if (_curLevel >= kTopLevel) {
        return;
    }
    ++_curLevel;
    _curExp = 0;
    // Must follow the increment, because the row is chosen from the new level.
    updateNextLevelRecord();
    // Only the level is stored here; the zeroed experience follows from addExp() or with the next
    // flushed record.
    store()->setIntegerForKey(kKeyCurLevel, _curLevel);
    saveSoon();
}

// The first range that holds the level decides. A level outside all of them keeps kLevelNoTitle,
// which goes through the same conversion from GBK.
std::string GameData::getTitleForLevel(int level) {
    const char* title = kLevelNoTitle;
    for (const LevelTitleRange& range : kLevelTitles) {
        if (level >= range.firstLevel && level <= range.lastLevel) {
            title = range.title;
            break;
        }
    }
    return ToUTF8::getInstance()->gbkToUtf8(title);
}

// Uses the device's time zone, while getCurrDays() counts UTC days, so the two can change at
// different moments: at UTC+8 the date turns at local midnight and the day number at 08:00.
std::string getcurrTime(std::time_t now) {
    std::tm local{};
    localtime_r(&now, &local);
    char text[40];
    // tm_year counts from 1900 and tm_mon from 0, so 124, 2 and 7 become 20240307. The zero
    // padding keeps the text's numeric order the same as the date order.
    std::snprintf(text, sizeof text, "%d%02d%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday);
    return text;
}

std::string getcurrTime() {
    return getcurrTime(GameClock::now());
}

int getCurrDays(std::time_t now) {
    // Integer division drops the part of the day already gone: 1709769600 gives 19789, and one
    // second earlier still gives 19788.
    return static_cast<int>(now / 86400);
}

int getCurrDays() {
    return getCurrDays(GameClock::now());
}
