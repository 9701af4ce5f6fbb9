#pragma once

#include <string>
#include <vector>

#include "bonus/IBonusScene.h"
#include "bonus/PrizeGoods.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/scene/Layer.h"
#include "fish/IFishSea.h"
#include "play/DailyLoginCheck.h"
#include "play/ITimerOut.h"
#include "play/TimedLevelPanel.h"
#include "weapons/IWeaponSea.h"

namespace engine {
class NodeGrid;
class Ref;
class Scene;
class Sprite;
class SpriteBatchNode;
namespace ui {
class Button;
class LoadingBar;
class Text;
class TextField;
enum class TouchEventType;
}  // namespace ui
}  // namespace engine

class Bullet;
class Cannon;
class CoinList;
class Fish;
class FishMatrix;
class GameLottery;
class GameTimer;
class GlobalRateControl;
class GoldControl;
class LotteryDesk;
class LowCoinCountdown;
class NumSprite;
class PlayControls;
class PropBait;
class PropsPanel;
class RollNumGroup;
class TaskCheck;
class TaskControl;
class ShotPriceLabel;
class FirstRunGuide;

// The rectangle of w x fx by h x fy with the same centre.
engine::Rect shrinkRect(const engine::Rect& rect, float fx, float fy);

// The play scene: the one full-screen layer in which the whole game is played. It loads the
// play layout, owns the cannon, the lists of live fish and bullets, the score counter and
// the companions of the other subsystems, takes the touches and keys, and runs the frame
// loop (a 0.05 s timer) that settles bullets against fish.
//
// The operations are grouped by topic in several sources: GameLayer.cpp (set-up, life cycle,
// accessors), GameLayerFiring.cpp (touches and the level buttons), GameLayerCatch.cpp (the
// bullet check), GameLayerSea.cpp (spawning, backgrounds, formations, bait), GameLayerScore.cpp
// (coins, experience and their feedback). The panels keep their own state and work in classes
// of their own, reached through the one-line forwarders of GameLayerProps.cpp (PropsPanel: the
// props, the bait and the power gauge), GameLayerTimedLevel.cpp (TimedLevelPanel: free coins),
// GameLayerTask.cpp (TaskCheck), GameLayerLogin.cpp (DailyLoginCheck), GameLayerLottery.cpp
// (LotteryDesk) and GameLayerScore.cpp (LowCoinCountdown).
//
// The other subsystems see the scene only through their seams, which it implements
// (GameLayerSeams.cpp): the fish through IFishSea (with FishInterface), the weapons through
// IWeaponSea (with IAnimStop), the tasks and login rewards through IBonusScene (with
// IGetCoins and IPopupResult).
class GameLayer : public engine::Layer,
                  public IFishSea,
                  public IWeaponSea,
                  public IBonusScene,
                  public ITimerOut {
public:
    using FishList = IFishSea::FishList;
    using BulletList = IWeaponSea::BulletList;

    static GameLayer* create();
    // A new scene holding one new play layer (or none, if the layer failed).
    static engine::Scene* createScene();

    // --- accessors (setters keep the new object and drop the old one) ---
    virtual BulletList* getBullets() const;
    virtual void setBullets(BulletList* bullets);
    virtual FishList* getFishes() const;
    virtual void setFishes(FishList* fishes);
    virtual RollNumGroup* getRollNumGroup() const;
    virtual void setRollNumGroup(RollNumGroup* group);
    virtual engine::SpriteBatchNode* getBatchNodeFish() const { return _batchNodeFish; }
    virtual void setBatchNodeFish(engine::SpriteBatchNode* batch) { _batchNodeFish = batch; }
    virtual engine::SpriteBatchNode* getBatchNodePao() const { return _batchNodePao; }
    virtual void setBatchNodePao(engine::SpriteBatchNode* batch) { _batchNodePao = batch; }
    virtual engine::SpriteBatchNode* getBatchNodeCoin() const { return _batchNodeCoin; }
    virtual void setBatchNodeCoin(engine::SpriteBatchNode* batch) { _batchNodeCoin = batch; }
    virtual engine::SpriteBatchNode* getBatchNodeMain() const { return _batchNodeMain; }
    virtual void setBatchNodeMain(engine::SpriteBatchNode* batch) { _batchNodeMain = batch; }
    void removeFish(Fish* fish) override;
    virtual FishList* getFishBatch() const;
    virtual void setFishBatch(FishList* list);
    virtual Cannon* getCannon() const;
    virtual void setCannon(Cannon* cannon);
    void animStop(AnimType type) override;
    void getCoins(int coins) override;
    void timerOut() override;
    void onResult(PopupType type, PopupResult result, int amount) override;

    // --- the seams' own operations (GameLayerSeams.cpp); the rest of IFishSea, IWeaponSea
    // and IBonusScene are the accessors above and addCoinNum, sayGood, matrixToNormal and
    // startPropGetAnim with their topics ---
    engine::Node* getSeaNode() override { return this; }
    bool getBaitPosition(engine::Vec2* position) const override;
    void showGiftFishPopup() override;
    void holdPopups() override;
    void releasePopups() override;
    [[nodiscard]] bool showSuperCannonGuide() override;
    void showTaskFinishedPopup() override;

    // --- engine life cycle and input ---
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onEnterTransitionDidFinish() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;
    void onKeyReleased(engine::KeyCode key) override;

    // --- set-up (GameLayer.cpp) ---
    void initSource();
    void initCannon();
    void initBackground();
    void initFishes();
    void startWaterAnim();
    void stopWaterAnim();
    void restartWaterAnim();
    void checkEveryDayLogin();
    void updateGame(float dt);
    engine::Node* getRoot() const { return _root; }
    // Seconds of game time since this layer was first entered; below 0 before that.
    double getPlayTime() const;
    // The generator is seeded on the first entry of a run; tests start a new "run".
    static void resetRunForTests() { s_randomSeeded = false; }

    // --- firing (GameLayerFiring.cpp) ---
    void addCannonSize(engine::Ref* sender, engine::ui::TouchEventType type);
    void reduceCannonSize(engine::Ref* sender, engine::ui::TouchEventType type);
    static bool isLevel2Voice(int cannonType);
    // Lowers the cannon level until the player can pay for a shot.
    void lowerToAffordableLevel();
    // Takes the price of a shot that has started.
    void chargeShot(int price);

    // What this play scene has shot and caught: for the dump and the usage report.
    struct PlayTally {
        int shots = 0;
        int coinsSpent = 0;
        int fishCaught = 0;
        int coinsWon = 0;
    };
    const PlayTally& getPlayTally() const { return _tally; }

    // --- hit testing and settlement (GameLayerCatch.cpp) ---
    void checkBullet();
    int catchFish(Fish* fish, Bullet* bullet);
    int catchFish(Fish* fish, float factor);
    bool isSuperPowerShoot(Fish* fish) const;
    static bool isNearLine(const engine::Vec2& p, const engine::Vec2& a, const engine::Vec2& b,
                           float tolerance);
    // Parts of the check: a flying bullet meeting fish, an open net, the beam.
    void openOnFish(Bullet* bullet);
    void settleNet(Bullet* bullet);
    void settleBeam();
    // Tells the running catch task of a caught fish.
    void countCatchForTask(Fish* fish);

    // --- the sea (GameLayerSea.cpp) ---
    void updateFish(float dt);
    void addFish();
    void addPaoPao(float dt);
    void startBGCheck();
    void prepareSwitchBg(float dt);
    void switchBg(float dt);
    void switchBgAudio();
    void changeToMatrixMode();
    void delayToMatrixMode(float dt);
    void startFishMatrix();
    void matrixToNormal();
    void checkBait();
    void dealBait(Fish* fish);
    bool isNormalSpawning() const { return _normalSpawning; }
    bool isMatrixMode() const { return _matrixMode; }
    int getBackgroundNumber() const { return _bgNumber; }
    // The formation on screen (the latest, should two overlap), or none.
    FishMatrix* getCurrentFormation() const;
    // True while the background cross-fades.
    bool isSwitchingBackground() const;
    PropBait* getCurrentBait() const;

    // --- score and experience (GameLayerScore.cpp) ---
    int updateScoreUI(int delta, bool flag);
    void syncScoreUI(engine::Ref* notification);
    void addCoinNum(int coins);
    void updateUIExp(int value);
    void refreshExpLevel();
    void sayGood();
    void hideGood();
    CoinList* getCoinList() const { return _coinList; }
    GameTimer* getGameTimer() const { return _gameTimer; }
    LowCoinCountdown* getLowCoinCountdown() const;

    // --- props and the power gauge (GameLayerProps.cpp; the work is PropsPanel's) ---
    void useProp(engine::Ref* sender, engine::ui::TouchEventType type);
    void setBait(const engine::Vec2& point);
    void refreshProp();
    void startPropGetAnim(bool fromPrize, int type);
    void updateMinePower(int value);
    void fillUIElements();
    // The touch handler of the lottery, free-coins and exchange buttons.
    void onButtonClick(engine::Ref* sender, engine::ui::TouchEventType type);
    GlobalRateControl* getRateControl() const { return _rateControl; }
    bool isBaitPending() const;
    bool isSuperPowerWaiting() const;
    PropsPanel* getPropsPanel() const;

    // --- timed levels and free coins (GameLayerTimedLevel.cpp; the work is TimedLevelPanel's) ---
    static constexpr int TIME_LEVEL_COUNT = TimedLevelPanel::TIME_LEVEL_COUNT;
    static constexpr int HAND_TAG = TimedLevelPanel::HAND_TAG;
    static int getTimeByLv(int index);
    void goFreeGolden();
    int getTimeLevelIndex() const;
    NumSprite* getFreeGoldNumber() const;
    engine::Sprite* getCollectLabel() const;
    engine::Sprite* getTimeLevelStar(int index) const;
    TimedLevelPanel* getTimedLevelPanel() const;
    void startGlobatRateControl();

    // --- daily login rewards (GameLayerLogin.cpp; the work is DailyLoginCheck's) ---
    static constexpr int LOGIN_LAYER_Z_ORDER = DailyLoginCheck::LOGIN_LAYER_Z_ORDER;

protected:
    GameLayer();
    static bool s_randomSeeded;
    ~GameLayer() override;

    // Lists and companions the play scene keeps.
    // Their types are complete only in the sources, where every RefPtr is used.
    engine::RefPtr<BulletList> _bullets;
    engine::RefPtr<FishList> _fishes;
    engine::RefPtr<FishList> _fishBatch;  // a retained slot that nothing fills
    engine::RefPtr<RollNumGroup> _rollNumGroup;
    engine::RefPtr<Cannon> _cannon;
    PlayTally _tally;
    // The panels that own their state.
    engine::RefPtr<PropsPanel> _props;
    engine::RefPtr<TimedLevelPanel> _timedLevel;
    engine::RefPtr<LowCoinCountdown> _lowCoins;
    engine::RefPtr<TaskCheck> _tasks;
    engine::RefPtr<LotteryDesk> _lottery;

    // Nodes owned by the scene graph.
    engine::Node* _root = nullptr;
    engine::SpriteBatchNode* _batchNodeFish = nullptr;
    engine::SpriteBatchNode* _batchNodeMain = nullptr;
    engine::SpriteBatchNode* _batchNodePao = nullptr;
    engine::SpriteBatchNode* _batchNodeCoin = nullptr;
    engine::Sprite* _spBg = nullptr;   // background A, "sp_bg"
    engine::Sprite* _spBg1 = nullptr;  // background B, "sp_bg1"
    engine::Sprite* _bgShown = nullptr;
    engine::Sprite* _bgOutgoing = nullptr;  // during a switch
    engine::Sprite* _bgIncoming = nullptr;
    engine::NodeGrid* _waterGrid = nullptr;
    engine::Sprite* _scoreboard = nullptr;
    engine::ui::Button* _btnReduce = nullptr;
    engine::ui::Button* _btnAdd = nullptr;
    engine::Node* _expBg = nullptr;
    engine::ui::LoadingBar* _expBar = nullptr;
    engine::ui::TextField* _expName = nullptr;
    engine::Sprite* _cannonSprite = nullptr;  // "sp_cannon"
    engine::ui::Button* _btnLottery = nullptr;
    engine::ui::Button* _btnExchange = nullptr;
    NumSprite* _levelNum = nullptr;
    engine::Sprite* _goodPopup = nullptr;
    GameTimer* _gameTimer = nullptr;
    GlobalRateControl* _rateControl = nullptr;
    CoinList* _coinList = nullptr;
    GoldControl* _goldControl = nullptr;

    // Sea bookkeeping.
    int _bgNumber = 1;
    int _switchStep = 0;
    double _enteredAt = -1;  // the Director's game time at the first entry
    bool _normalSpawning = true;
    bool _matrixMode = false;
    bool _touchAccepted = false;

    // --- catch tasks (GameLayerTask.cpp; the work is TaskCheck's) ---
public:
    // Every entry makes its own task control and starts its offers; leaving takes the
    // control away with the panel of a running task.
    void startTaskControl();
    void stopTaskControl();
    TaskControl* getTaskControl() const;

    // --- the lottery wheel (GameLayerLottery.cpp; the work is LotteryDesk's) ---
public:
    // The z-order of a wheel opened by a caught gift fish (the button's has the default).
    static constexpr int LOTTERY_GIFT_Z_ORDER = 6;
    GameLottery* openLottery(int zOrder);
    void LotteryCallBack(PrizeGoods prize);
    GameLottery* getOpenLottery() const;
    int getLotteryPrize() const;
    LotteryDesk* getLotteryDesk() const;

    // --- speaking to the player: the shot price, the paytable, the first-run guide and the
    // answers to refused actions (GameLayerGuide.cpp) ---
public:
    static constexpr int PAYTABLE_Z_ORDER = 20;  // on the scene, over the dialogs
    // The price label beside the cannon, the "?" button and the guide's check.
    void initPlayerGuides();
    // Shows the cannon's current shot price (hidden in the special modes).
    void refreshShotPrice();
    ShotPriceLabel* getShotPriceLabel() const { return _shotPrice; }
    engine::ui::Button* getHelpButton() const { return _btnHelp; }
    // Opens the paytable over the sea (nothing when one is open).
    void showPaytable();
    // Answers a refused action with a toast of the text `key`.
    void refuse(const std::string& key, const std::vector<std::string>& args = {});
    // A level-up that moved the cannon from `before` to a dearer level says so.
    void announceCannonUp(int before);
    // The first-run guide: started once no dialog is open; told what the player did.
    void checkFirstRunGuide(float dt);
    void guideDid(int step);
    FirstRunGuide* getFirstRunGuide() const;
    // The answer to a press of - or +: the guide's step, and why nothing changed if nothing did.
    void answerLevelButton(engine::Ref* sender, int before, bool accepted);

protected:
    ShotPriceLabel* _shotPrice = nullptr;
    engine::ui::Button* _btnHelp = nullptr;
    engine::RefPtr<FirstRunGuide> _guide;
    void onHelpButton(engine::Ref* sender, engine::ui::TouchEventType type);

    // --- pause, settings, auto-fire, lock-on and the game controller (GameLayerControls.cpp;
    // the work is PlayControls') ---
public:
    // The companion made by init; nullptr only when it could not be made.
    PlayControls* getPlayControls() const { return _playControls; }
    bool isGamePaused() const;

private:
    void initControls();
    PlayControls* _playControls = nullptr;  // a child of the play scene
};
