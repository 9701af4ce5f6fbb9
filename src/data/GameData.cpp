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
constexpr const char* KEY_SCORE = "m_score";
constexpr const char* KEY_NEW_USER = "m_bNewUser";
constexpr const char* KEY_SUPER_CANNON_TIPS = "m_bSuperCannonTips";
constexpr const char* KEY_CUR_LEVEL = "m_cur_level";
constexpr const char* KEY_CUR_EXP = "m_cur_exp";
constexpr const char* KEY_CUR_POWER = "m_cur_power";
constexpr const char* KEY_CUR_POWER_COUNT = "m_cur_power_count";
constexpr const char* KEY_USE_BOMB = "useBomb";
constexpr const char* KEY_USE_LASER = "useLaser";
constexpr const char* KEY_USE_BALL = "useBall";
constexpr const char* KEY_USE_FOODS = "useFoods";
constexpr const char* KEY_CATCH_GIFT_FISH = "catchGiftFish";
constexpr const char* KEY_LASER = "Key_Laser";
constexpr const char* KEY_BOMB = "Key_Bomb";
constexpr const char* KEY_FOOD = "Key_Food";
constexpr const char* KEY_ENERGY = "Key_Energy";
constexpr const char* KEY_TARIFFE_FORMAT = "Key_Tariffe_%d";
constexpr const char* KEY_LOGIN_TIME = "Player_Login_Time";
constexpr const char* KEY_LOGIN_DAY = "Player_Login_Day";
constexpr const char* KEY_IS_GET_AWARD = "Player_Is_GetAward";
constexpr const char* KEY_TIME_LV_TIME = "Key_Time_Lv_Time";
constexpr const char* KEY_CUR_TIME_LV = "Key_Cur_Time_Lv";
constexpr const char* KEY_CUR_TIME_LV_TIME = "Key_Cur_Time_Lv_Time";
constexpr const char* KEY_CUR_TIME_LV_MONEY = "Key_Cur_Time_Lv_Money";
constexpr const char* KEY_CUR_TIME_LV_STATUS = "Key_CurTimeLvStatus";
constexpr const char* KEY_IS_COMPLETE = "Key_Is_Complete";

// Defaults for a key that is missing, that is, a new player's values.
constexpr int DEFAULT_SCORE = 1000;
constexpr int DEFAULT_LASER = 1;
constexpr int DEFAULT_BOMB = 1;
constexpr int DEFAULT_FOOD = 2;
constexpr int DEFAULT_ENERGY = 1;
constexpr int DEFAULT_CUR_TIME_LV_STATUS = 1;

constexpr const char* SCORE_CHANGE_NOTIFICATION = "Game_Global_Score_Change";
// Seconds; what float frame steps may fall short of a delay.
constexpr float kTimeSlack = 1e-4f;

// Worth of one voucher of each Tarriffe_Type.
constexpr int TARIFFE_WORTH[] = {1, 2, 5, 10};
constexpr int TARIFFE_TYPE_COUNT = sizeof(TARIFFE_WORTH) / sizeof(TARIFFE_WORTH[0]);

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
    std::snprintf(key, sizeof key, KEY_TARIFFE_FORMAT, type);
    return key;
}

}  // namespace

GameData* GameData::getInstance() {
    if (!g_gameData) {
        g_gameData = new GameData;
    }
    return g_gameData;
}

void GameData::destroyInstance() {
    delete g_gameData;
    g_gameData = nullptr;
}

GameData::GameData() {
    // The memory-only fields (login layer shown, catch-rate factor, game type) keep their
    // initial values; everything else comes from the store, with the load clamps.
    engine::UserDefault* values = store();
    _tariffeCount = getTotalTariffe();

    _gameScore = values->getIntegerForKey(KEY_SCORE, DEFAULT_SCORE);
    _newUser = values->getBoolForKey(KEY_NEW_USER, true);
    _superCannonTipsShown = values->getBoolForKey(KEY_SUPER_CANNON_TIPS, false);
    loadLogNumbers();
    _gameScore = std::max(_gameScore, 0);

    _curLevel = values->getIntegerForKey(KEY_CUR_LEVEL, 1);
    if (_curLevel <= 0) {
        _curLevel = 1;
    }
    _curExp = std::max(values->getIntegerForKey(KEY_CUR_EXP, 0), 0);
    _currentPower = std::max(values->getIntegerForKey(KEY_CUR_POWER, 0), 0);
    _currentPowerCount = std::max(values->getIntegerForKey(KEY_CUR_POWER_COUNT, 0), 0);

    initUserExp();
    updateNextLevelRecord();
}

GameData::~GameData() = default;

GameData::SaveBatch::SaveBatch() {
    ++GameData::getInstance()->_batchDepth;
}

GameData::SaveBatch::~SaveBatch() {
    GameData* data = GameData::getInstance();
    if (--data->_batchDepth == 0 && data->_batchFlush) {
        data->flushRecord();
    }
}

void GameData::save() {
    flushRecord();
}

void GameData::saveSoon() {
    if (!_saveDue) {
        _saveDue = true;
        _saveDueIn = SAVE_DELAY;
    }
}

void GameData::update(float dt) {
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
        _retryIn = SAVE_DELAY;
        // The store said once that saving waits; it is tried again at this pace.
        if (store()->hasUnsavedChanges()) {
            store()->flushInBackground();
        }
    }
}

void GameData::writeRecord() {
    engine::UserDefault* values = store();
    values->setIntegerForKey(KEY_CUR_POWER, _currentPower);
    values->setIntegerForKey(KEY_CUR_POWER_COUNT, _currentPowerCount);
    values->setIntegerForKey(KEY_SCORE, _gameScore);
    values->setBoolForKey(KEY_SUPER_CANNON_TIPS, _superCannonTipsShown);
    values->setIntegerForKey(KEY_CUR_EXP, _curExp);
    values->setIntegerForKey(KEY_CUR_LEVEL, _curLevel);
    saveLogNumber();
}

void GameData::flushRecord() {
    if (_batchDepth > 0) {
        _batchFlush = true;
        return;
    }
    _batchFlush = false;
    _saveDue = false;
    _retryIn = SAVE_DELAY;
    writeRecord();
    engine::logVerbose("GameData: saving the record at %.2f s: %d coins, level %d, exp %d",
                       playTime(), _gameScore, _curLevel, _curExp);
    // The store logs a refused write itself and keeps the values for the next try.
    store()->flushInBackground();
}

int GameData::changeScore(int delta, bool /*flag*/) {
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
    engine::NotificationCenter::getInstance()->postNotification(SCORE_CHANGE_NOTIFICATION);
    return _gameScore;
}

void GameData::setNewUser(bool newUser) {
    _newUser = newUser;
    writeAndFlush(KEY_NEW_USER, newUser);
}

void GameData::changePropCount(const char* key, int defaultCount, int delta) {
    engine::UserDefault* values = store();
    values->setIntegerForKey(key, values->getIntegerForKey(key, defaultCount) + delta);
    save();
}

int GameData::getLaserCount() const {
    return store()->getIntegerForKey(KEY_LASER, DEFAULT_LASER);
}
void GameData::changeLaserFire(int delta) {
    changePropCount(KEY_LASER, DEFAULT_LASER, delta);
}
int GameData::getBombCount() const {
    return store()->getIntegerForKey(KEY_BOMB, DEFAULT_BOMB);
}
void GameData::changeBomb(int delta) {
    changePropCount(KEY_BOMB, DEFAULT_BOMB, delta);
}
int GameData::getFoodCount() const {
    return store()->getIntegerForKey(KEY_FOOD, DEFAULT_FOOD);
}
void GameData::changeFood(int delta) {
    changePropCount(KEY_FOOD, DEFAULT_FOOD, delta);
}
int GameData::getEnergyBallCount() const {
    return store()->getIntegerForKey(KEY_ENERGY, DEFAULT_ENERGY);
}
void GameData::changeEnergyBall(int delta) {
    changePropCount(KEY_ENERGY, DEFAULT_ENERGY, delta);
}

bool GameData::setCurrentPowerCount(int count) {
    if (count > 1) {
        return false;
    }
    _currentPowerCount = std::max(count, 0);
    return true;
}

void GameData::setShowSuperCannonTips(bool shown) {
    _superCannonTipsShown = shown;
    writeAndFlush(KEY_SUPER_CANNON_TIPS, shown);
}

void GameData::loadLogNumbers() {
    engine::UserDefault* values = store();
    _useBomb = values->getIntegerForKey(KEY_USE_BOMB, 0);
    _useLaser = values->getIntegerForKey(KEY_USE_LASER, 0);
    _useEnergyBall = values->getIntegerForKey(KEY_USE_BALL, 0);
    _useFoods = values->getIntegerForKey(KEY_USE_FOODS, 0);
    _giftFish = values->getIntegerForKey(KEY_CATCH_GIFT_FISH, 0);
}

void GameData::saveLogNumber() {
    engine::UserDefault* values = store();
    values->setIntegerForKey(KEY_USE_BOMB, _useBomb);
    values->setIntegerForKey(KEY_USE_LASER, _useLaser);
    values->setIntegerForKey(KEY_USE_BALL, _useEnergyBall);
    values->setIntegerForKey(KEY_USE_FOODS, _useFoods);
    values->setIntegerForKey(KEY_CATCH_GIFT_FISH, _giftFish);
}

long GameData::readPlayerLoginTime() const {
    return store()->getIntegerForKey(KEY_LOGIN_TIME, 0);
}
void GameData::savePlayerLoginTime(long days) {
    writeAndFlush(KEY_LOGIN_TIME, static_cast<int>(days));
}
int GameData::readPlayerLoginDayNum() const {
    return store()->getIntegerForKey(KEY_LOGIN_DAY, 0);
}
void GameData::savePlayerLoginDayNum(int day) {
    writeAndFlush(KEY_LOGIN_DAY, day);
}
bool GameData::readPlayerIsGetAward() const {
    return store()->getBoolForKey(KEY_IS_GET_AWARD, false);
}
void GameData::savePlayerIsGetAward(bool taken) {
    writeAndFlush(KEY_IS_GET_AWARD, taken);
}

int GameData::readTimeLvTime() const {
    return store()->getIntegerForKey(KEY_TIME_LV_TIME, 0);
}
void GameData::saveTimeLvTime(int date) {
    writeAndFlush(KEY_TIME_LV_TIME, date);
}
int GameData::readCurTimeLv() const {
    return store()->getIntegerForKey(KEY_CUR_TIME_LV, 0);
}
void GameData::saveCurTimeLv(int index) {
    writeAndFlush(KEY_CUR_TIME_LV, index);
}
float GameData::readCurTimeLvTime() const {
    return store()->getFloatForKey(KEY_CUR_TIME_LV_TIME, 0);
}
void GameData::saveCurTimeLvTime(float seconds) {
    writeAndFlush(KEY_CUR_TIME_LV_TIME, seconds);
}
void GameData::noteCurTimeLvTime(float seconds) {
    store()->setFloatForKey(KEY_CUR_TIME_LV_TIME, seconds);
    saveSoon();
}
int GameData::readCurTimeLvMoney() const {
    return store()->getIntegerForKey(KEY_CUR_TIME_LV_MONEY, 0);
}
void GameData::saveCurTimeLvMoney(int coins) {
    writeAndFlush(KEY_CUR_TIME_LV_MONEY, coins);
}
int GameData::readCurTimeLvStatus() const {
    return store()->getIntegerForKey(KEY_CUR_TIME_LV_STATUS, DEFAULT_CUR_TIME_LV_STATUS);
}
void GameData::saveCurTimeLvStatus(int status) {
    writeAndFlush(KEY_CUR_TIME_LV_STATUS, status);
}
bool GameData::readTimeLvIsCommplete() const {
    return store()->getBoolForKey(KEY_IS_COMPLETE, false);
}
void GameData::saveTimeLvIsComplete(bool complete) {
    writeAndFlush(KEY_IS_COMPLETE, complete);
}

int GameData::getTariffeByType(Tarriffe_Type type) const {
    if (type < 0 || type >= TARIFFE_TYPE_COUNT) {
        engine::log("GameData::getTariffeByType: no voucher type %d", static_cast<int>(type));
        return 0;
    }
    return store()->getIntegerForKey(tariffeKey(type), 0);
}

int GameData::getTotalTariffe() const {
    int total = 0;
    for (int type = 0; type < TARIFFE_TYPE_COUNT; ++type) {
        total += getTariffeByType(static_cast<Tarriffe_Type>(type)) * TARIFFE_WORTH[type];
    }
    return total;
}

void GameData::initUserExp() {
    UserExpList rows;
    rows.reserve(LEVEL_ROW_COUNT);
    for (const LevelExpRange& range : LEVEL_EXP_RANGES) {
        for (int level = range.firstLevel; level <= range.lastLevel; ++level) {
            rows.emplace_back(GameUserExp::create(level, range.exp));
        }
    }
    setUserExps(rows);
}

void GameData::updateNextLevelRecord() {
    if (_curLevel < 1 || _curLevel >= TOP_LEVEL || _userExps.empty()) {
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
    if (_nextLevelRecord && total > _nextLevelRecord->getExp()) {
        upgradeUser();
        levelledUp = true;
    } else {
        _curExp = static_cast<int>(total);
    }
    store()->setIntegerForKey(KEY_CUR_EXP, _curExp);
    saveSoon();
    return levelledUp;
}

void GameData::upgradeUser() {
    if (_curLevel >= TOP_LEVEL) {
        return;
    }
    ++_curLevel;
    _curExp = 0;
    updateNextLevelRecord();
    store()->setIntegerForKey(KEY_CUR_LEVEL, _curLevel);
    saveSoon();
}

std::string GameData::getTitleForLevel(int level) {
    const char* title = LEVEL_NO_TITLE;
    for (const LevelTitleRange& range : LEVEL_TITLES) {
        if (level >= range.firstLevel && level <= range.lastLevel) {
            title = range.title;
            break;
        }
    }
    return ToUTF8::getInstance()->gbkToUtf8(title);
}

std::string getcurrTime(std::time_t now) {
    std::tm local{};
    localtime_r(&now, &local);
    char text[40];
    std::snprintf(text, sizeof text, "%d%02d%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday);
    return text;
}

std::string getcurrTime() {
    return getcurrTime(GameClock::now());
}

int getCurrDays(std::time_t now) {
    return static_cast<int>(now / 86400);
}

int getCurrDays() {
    return getCurrDays(GameClock::now());
}
