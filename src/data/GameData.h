#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "data/GameUserExp.h"
#include "engine/base/RefPtr.h"

// How the game is being played; 1 is normal play, the only type the game sets.
enum GameType {
    GAME_TYPE_NORMAL = 1,
};

// The four kinds of phone-credit voucher, worth 1, 2, 5 and 10.
enum Tarriffe_Type {
    TARRIFFE_TYPE_1 = 0,
    TARRIFFE_TYPE_2 = 1,
    TARRIFFE_TYPE_5 = 2,
    TARRIFFE_TYPE_10 = 3,
};

// The player record: coins, experience level, props, mine power, vouchers, the daily-login
// and timed-level bookkeeping. It reads the settings store once, when it is made, keeps the
// values in memory and writes each one back under its own key when it changes or at the
// next save. One per process, made on first use; nothing else keeps player state.
//
// Saving: every flush of the record carries the whole record (coins, experience, power,
// counters) with it, and goes to the disk on the store's background thread, so no frame
// waits for it. Two hooks decide when:
//   save()      flush now: for every payout (a timed stage, a prop, a prize, a reward) and
//               every way out of the game;
//   saveSoon()  coins or experience changed: flushed within kSaveDelay of game time, one
//               write for all the changes in between (changeScore and addExp call it).
// update(dt), the scheduler's per-frame hook, does the writes saveSoon() promised.
class GameData {
public:
    using UserExpList = std::vector<engine::RefPtr<GameUserExp>>;

    // Seconds of game time between a change of coins or experience and its write; no two
    // such writes come closer together than this.
    static constexpr float kSaveDelay = 2;
    // The notification posted whenever the balance changes.
    static constexpr const char* kScoreChangeNotification = "Game_Global_Score_Change";

    // Holds back the flushes of the record's save operations while it lives and flushes
    // once when the last one goes, so that changes that belong together (coins paid and
    // the timed stage moved on) reach the disk in one transaction, or not at all.
    class SaveBatch {
    public:
        SaveBatch();
        ~SaveBatch();
        SaveBatch(const SaveBatch&) = delete;
        SaveBatch& operator=(const SaveBatch&) = delete;
    };

    static GameData* getInstance();
    // Drops the record without saving (tests; the next getInstance() reads the store again).
    static void destroyInstance();

    virtual ~GameData();

    virtual const UserExpList& getUserExps() const { return _userExps; }
    virtual void setUserExps(const UserExpList& list) { _userExps = list; }
    // The total worth of the vouchers held, taken from the store when the record was made.
    virtual int getTariffeCount() const { return _tariffeCount; }
    virtual void setTariffeCount(int count) { _tariffeCount = count; }
    // The coin balance. setGameScore() stores it as it is: no rule, no notification.
    virtual int getGameScore() const { return _gameScore; }
    virtual void setGameScore(int score) { _gameScore = score; }
    // Whether the daily login dialog has already been considered in this run.
    virtual bool getIsShowLayer() const { return _isShowLayer; }
    virtual void setIsShowLayer(bool shown) { _isShowLayer = shown; }
    // The mine-power bar's charge; persisted by save().
    virtual int getCurrentPower() const { return _currentPower; }
    virtual void setCurrentPower(int power) { _currentPower = power; }

    // Flush now: writes power, stored charges, coins, the tip flag and the usage counters
    // (experience and level are written as they change), then flushes. Call it whenever
    // something is paid to the player that a crash must not take back.
    void save();
    // Coins or experience changed: the record is flushed within kSaveDelay of game time,
    // together with whatever else changes until then.
    void saveSoon();
    // Game time passing: flushes when the delay of saveSoon() is over, and every
    // kSaveDelay tries again a write the store refused.
    void update(float dt);
    // A flush that saveSoon() promised has not happened yet.
    bool isSaveDue() const { return _saveDue; }

    // Adds delta to the balance and posts "Game_Global_Score_Change". A change that would
    // take the balance below 0 is refused: nothing changes, nothing is posted, 0 comes back.
    // Otherwise the new balance comes back (0 too when the balance is now exactly 0). The
    // flag is the caller's and changes nothing here.
    int changeScore(int delta, bool flag);

    bool isNewUser() const { return _newUser; }
    void setNewUser(bool newUser);
    // The global catch-rate factor; memory only, 1.2 when the record is made.
    float getGlobalBitrate() const { return _globalBitrate; }
    void setGlobalBitrate(float bitrate) { _globalBitrate = bitrate; }

    // Prop counts, read from the store on every call. Each change adds its argument (which
    // may be negative) to the stored count, writes it and flushes; nothing clamps the count.
    int getLaserCount() const;
    void changeLaserFire(int delta);
    int getBombCount() const;
    void changeBomb(int delta);
    int getFoodCount() const;
    void changeFood(int delta);
    int getEnergyBallCount() const;
    void changeEnergyBall(int delta);

    // Full mine charges banked beyond the bar, 0 or 1. Below 0 stores 0; above 1 is refused
    // (false) and the count stays.
    bool setCurrentPowerCount(int count);
    int getCurrentPowerCount() const { return _currentPowerCount; }

    bool isShowSuperCannonTips() const { return _superCannonTipsShown; }
    // Remembers that the one-time super-cannon tip was shown; writes and flushes.
    void setShowSuperCannonTips(bool shown);

    GameType getGameType() const { return _gameType; }

    // Usage counters for the statistics: added to in memory, written by saveLogNumber().
    void addUseBomb() { ++_useBomb; }
    void addUseLaser() { ++_useLaser; }
    void addUseEnergyBall() { ++_useEnergyBall; }
    void addUseFoods() { ++_useFoods; }
    void addGiftFish() { ++_giftFish; }
    int getUseBomb() const { return _useBomb; }
    int getUseLaser() const { return _useLaser; }
    int getUseEnergyBall() const { return _useEnergyBall; }
    int getUseFoods() const { return _useFoods; }
    int getGiftFish() const { return _giftFish; }
    void loadLogNumbers();
    void saveLogNumber();

    // Daily login: the day number of the last counted login (getCurrDays()), the
    // consecutive-login day (1..7) and whether today's reward was taken. Saves flush.
    long readPlayerLoginTime() const;
    void savePlayerLoginTime(long days);
    int readPlayerLoginDayNum() const;
    void savePlayerLoginDayNum(int day);
    bool readPlayerIsGetAward() const;
    void savePlayerIsGetAward(bool taken);

    // Timed levels: the date of the last reset (YYYYMMDD as a number), the current level's
    // index, seconds left, waiting coins and status (1 counting, 0 time is up), and whether
    // all of today's levels are done. Saves flush.
    int readTimeLvTime() const;
    void saveTimeLvTime(int date);
    int readCurTimeLv() const;
    void saveCurTimeLv(int index);
    float readCurTimeLvTime() const;
    void saveCurTimeLvTime(float seconds);
    // The countdown's seconds as it ticks: written now and flushed with the next save
    // (within kSaveDelay), not once a second on its own.
    void noteCurTimeLvTime(float seconds);
    int readCurTimeLvMoney() const;
    void saveCurTimeLvMoney(int coins);
    int readCurTimeLvStatus() const;
    void saveCurTimeLvStatus(int status);
    bool readTimeLvIsCommplete() const;
    void saveTimeLvIsComplete(bool complete);

    // Vouchers held of one type, read from the store; the total worth over the four types.
    int getTariffeByType(Tarriffe_Type type) const;
    int getTotalTariffe() const;

    // Experience level, 1..99, and the experience gathered inside it.
    int getCurLevel() const { return _curLevel; }
    int getCurExp() const { return _curExp; }
    // The row whose exp is the current level's threshold; none at the top level.
    GameUserExp* getNextLevelRecord() const { return _nextLevelRecord; }
    // Adds experience; true when the player went up a level (the experience beyond the
    // threshold is dropped). Writes the exp without flushing.
    bool addExp(int gain);
    // Moves one level up with no experience; nothing at the top level.
    void upgradeUser();
    // The title of a level, as UTF-8 display text.
    static std::string getTitleForLevel(int level);

private:
    GameData();
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

    void initUserExp();
    void updateNextLevelRecord();
    // Adds to a prop count kept under key, then writes and flushes.
    void changePropCount(const char* key, int defaultCount, int delta);
    // Writes the whole record into the store and hands it to the disk (or, inside a
    // SaveBatch, when the batch ends).
    void flushRecord();
    void writeRecord();

    int _gameScore = 0;  // coins
    int _curLevel = 1;
    int _curExp = 0;
    engine::RefPtr<GameUserExp> _nextLevelRecord;
    int _currentPower = 0;
    int _currentPowerCount = 0;  // 0..1
    bool _superCannonTipsShown = false;
    bool _newUser = true;
    float _globalBitrate = 1.2f;
    bool _isShowLayer = false;
    GameType _gameType = GAME_TYPE_NORMAL;
    int _useBomb = 0;
    int _useLaser = 0;
    int _useEnergyBall = 0;
    int _useFoods = 0;
    int _giftFish = 0;
    UserExpList _userExps;     // the 98 rows, level 1 first
    int _tariffeCount = 0;     // total worth of the vouchers
    bool _saveDue = false;     // saveSoon() was called since the last flush
    float _saveDueIn = 0;      // seconds of game time until that flush
    float _retryIn = 0;        // seconds until a refused write is tried again
    int _batchDepth = 0;       // SaveBatch objects alive
    bool _batchFlush = false;  // a flush waits for the batch to end
};

// The local date as the text YYYYMMDD (the 7th of March 2024 is "20240307"); without an
// argument, of the game's clock (data/GameClock.h).
std::string getcurrTime();
std::string getcurrTime(std::time_t now);
// Whole days since 1970-01-01 00:00 UTC; the day changes at midnight UTC. Without an
// argument, of the game's clock.
int getCurrDays();
int getCurrDays(std::time_t now);
