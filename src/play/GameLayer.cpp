/*
 * Builds the play scene and ties its life to the engine's enter and exit calls. init() loads the
 * layout, looks up its nodes by name, wires the buttons and makes the companion panels, then
 * initSource() adds the cannon, counters and fish list and starts the timers. onEnter() attaches
 * what is needed only while the scene is on show, and onExit() detaches the observer and task
 * control and saves. Most layout nodes may be absent, in which case their feature is left out;
 * only a missing layout file makes init() fail on its own account.
 */
#include "play/GameLayer.h"

#include "bonus/TaskControl.h"
#include "data/GameData.h"
#include "dialogs/GameQuitLayer.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/KeyCode.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/NodeGrid.h"
#include "engine/scene/Ripple3D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/TextField.h"
#include "fish/Fish.h"
#include "play/FirstRunGuide.h"
#include "play/GameTimer.h"
#include "play/GlobalRateControl.h"
#include "play/LotteryDesk.h"
#include "play/LowCoinCountdown.h"
#include "play/PopupManager.h"
#include "play/PropsPanel.h"
#include "play/TaskCheck.h"
#include "play/TimedLevelPanel.h"
#include "services/RandomSeed.h"
#include "services/Sound.h"
#include "weapons/Bullet.h"
#include "weapons/Cannon.h"
#include "weapons/Mine.h"
#include "weapons/PropBait.h"
#include "widgets/CoinList.h"
#include "widgets/RollNumGroup.h"

using engine::Vec2;

namespace {

constexpr const char* kLayoutFile = "ccsResources/GameLayer.csb";
constexpr const char* kFishTexture = "image/Fish1.png";
constexpr const char* kMainTexture = "image/Fish_Cannon_NormalUi.png";
constexpr size_t kBatchCapacity = 29;
constexpr const char* kScoreChange = "Game_Global_Score_Change";

// Timer keys of the play scene.
constexpr const char* kUpdateGame = "updateGame";
constexpr const char* kUpdateFish = "updateFish";
constexpr const char* kAddPaoPao = "addPaoPao";

// Looks among the direct children only, so nodes inside a container need that container as parent.
// The result may be null and callers test it. A null parent returns without a log line, as its own
// lookup has already reported it.
template <typename T>
T* child(engine::Node* parent, const char* name) {
    if (!parent) {
        return nullptr;
    }
    auto* node = dynamic_cast<T*>(parent->getChildByName(name));
    if (!node) {
        engine::log("GameLayer: layout node \"%s\" is missing or of the wrong kind", name);
    }
    return node;
}

}  // namespace

// Shared by all play layers of a run, so a later scene does not seed the generator again.
bool GameLayer::s_randomSeeded = false;

GameLayer::GameLayer() = default;

GameLayer::~GameLayer() {
    unschedule(kAddPaoPao);
    // A newer play layer may have registered itself before this one is destroyed, so the
    // registration is cleared only when it still names this layer.
    if (PopupManager::getInstance()->getGameLayer() == this) {
        PopupManager::getInstance()->setGameLayer(nullptr);
    }
}

GameLayer* GameLayer::create() {
    auto* layer = new GameLayer;
    if (layer->init()) {
        // The caller receives no reference of its own: the layer has to be added to a parent or
        // retained before the autorelease pool is drained.
        layer->autorelease();
        return layer;
    }
    // A plain delete is right here because the failed layer was never handed to the autorelease
    // pool.
    delete layer;
    return nullptr;
}

engine::Scene* GameLayer::createScene() {
    // Without its layer there is nothing to play on: no scene rather than an empty one.
    GameLayer* layer = GameLayer::create();
    if (!layer) {
        return nullptr;
    }
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}

// --- accessors ---

GameLayer::BulletList* GameLayer::getBullets() const {
    return _bullets.get();
}
void GameLayer::setBullets(BulletList* bullets) {
    _bullets = bullets;
}
GameLayer::FishList* GameLayer::getFishes() const {
    return _fishes.get();
}
void GameLayer::setFishes(FishList* fishes) {
    _fishes = fishes;
}
RollNumGroup* GameLayer::getRollNumGroup() const {
    return _rollNumGroup.get();
}
void GameLayer::setRollNumGroup(RollNumGroup* group) {
    _rollNumGroup = group;
}
Cannon* GameLayer::getCannon() const {
    return _cannon.get();
}
void GameLayer::setCannon(Cannon* cannon) {
    _cannon = cannon;
}
GameLayer::FishList* GameLayer::getFishBatch() const {
    return _fishBatch.get();
}
void GameLayer::setFishBatch(FishList* list) {
    _fishBatch = list;
}

void GameLayer::removeFish(Fish* fish) {
    // There is no list until initFishes() has made one.
    if (_fishes) {
        _fishes->eraseObject(fish);
    }
}

void GameLayer::animStop(AnimType type) {
    if (type == ANIM_BAIT && _props) {
        _props->updataBaitState(0);
    }
}

void GameLayer::getCoins(int coins) {
    updateScoreUI(coins, false);
}

void GameLayer::timerOut() {}

void GameLayer::onResult(PopupType type, PopupResult result, int amount) {
    engine::log("GameLayer::onResult,%d,%d,%d", type, result, amount);
    // A result without a prize changes nothing. With one, the coins are counted before the save,
    // so that the file includes them.
    if (amount > 0) {
        updateScoreUI(amount, false);
        // A prize is saved at once.
        GameData::getInstance()->save();
    }
}

// --- set-up ---

bool GameLayer::init() {
    // The order below matters: nodes are looked up before the panels that receive them are made,
    // and the panels exist before initSource() starts timers and the login check that can call
    // into them.
    engine::log("GameLayer::init start");
    if (!Layer::init()) {
        return false;
    }
    engine::Director* director = engine::Director::getInstance();
    engine::Size visible = director->getVisibleSize();

    _root = engine::ui::LayoutLoader::createNode(kLayoutFile);
    if (!_root) {
        // The layout ships with the game; without it there is nothing to play on.
        engine::log("GameLayer: cannot load %s; the assets folder is incomplete", kLayoutFile);
        return false;
    }
    addChild(_root);
    _spBg = child<engine::Sprite>(_root, "sp_bg");
    _spBg1 = child<engine::Sprite>(_root, "sp_bg1");
    // Background A is shown first and B stays hidden until a switch. This is set before
    // startWaterAnim(), which ripples whatever _bgShown names and does nothing when it is null.
    _bgShown = _spBg;
    if (_spBg1) {
        _spBg1->setVisible(false);
    }
    startWaterAnim();

    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    // A sheet that fails to load is only logged; set-up goes on without its frames.
    if (!frames->addSpriteFramesWithFile("image/addGold.plist")) {
        engine::log("GameLayer: image/addGold.plist did not load");
    }
    if (!frames->addSpriteFramesWithFile("image/number.plist")) {
        engine::log("GameLayer: image/number.plist did not load");
    }

    _batchNodeMain = engine::SpriteBatchNode::create(kMainTexture, kBatchCapacity);
    // Depths under _root: the fish batch is at 2, this batch at 3, the scoreboard, experience bar
    // and cannon sprite at 4, and the prop and lottery buttons at 5, so fish swim beneath the
    // cannon and the controls.
    _root->addChild(_batchNodeMain, 3);

    _scoreboard = child<engine::Sprite>(_root, "sp_scoreboard");
    // Stays null without a scoreboard and is passed to PropsPanel in that state.
    engine::ui::LoadingBar* powerBar = nullptr;
    if (_scoreboard) {
        _scoreboard->setLocalZOrder(4);
        powerBar = child<engine::ui::LoadingBar>(_scoreboard, "sp_power");
        _btnReduce = child<engine::ui::Button>(_scoreboard, "m_pBnReduce");
        _btnAdd = child<engine::ui::Button>(_scoreboard, "m_pBnAdd");
    }
    if (_btnReduce) {
        _btnReduce->setLocalZOrder(4);
        // The listener holds a bare pointer to this layer; that works because the button lives in
        // the layer's own tree.
        _btnReduce->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) {
                reduceCannonSize(sender, type);
            });
    }
    if (_btnAdd) {
        _btnAdd->setLocalZOrder(4);
        _btnAdd->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) {
                addCannonSize(sender, type);
            });
    }
    _expBg = child<engine::Node>(_root, "exp_bg");
    if (_expBg) {
        // Measured from the top of the visible area, so the bar keeps its distance of 60 on taller
        // screens: a height of 640 puts it at y = 580.
        _expBg->setPosition(150, visible.height - 60);
        _expBg->setLocalZOrder(4);
        _expBar = child<engine::ui::LoadingBar>(_expBg, "exp_level_prograss");
        _expName = child<engine::ui::TextField>(_expBg, "exp_level_name");
        if (_expName) {
            _expName->setTouchEnabled(false);  // it only shows the title
        }
    }
    refreshExpLevel();

    _cannonSprite = child<engine::Sprite>(_root, "sp_cannon");
    if (_cannonSprite) {
        // The anchor moves to the middle of the bottom edge, so a rotation turns the sprite about
        // its foot. The position is then lowered by 20: a sprite laid out at (480, 30) ends at
        // (480, 10).
        _cannonSprite->setAnchorPoint(Vec2(0.5f, 0));
        _cannonSprite->setPosition(_cannonSprite->getPosition() - Vec2(0, 20));
        _cannonSprite->setLocalZOrder(4);
    }

    // Made before the button loop and before setExchangeButton(), which both hand their buttons to
    // it.
    _props = PropsPanel::create(this, _root, powerBar);
    // One handler serves the four prop buttons; useProp() has only the sender to tell them apart.
    auto propHandler = [this](engine::Ref* sender, engine::ui::TouchEventType type) {
        useProp(sender, type);
    };
    struct PropButton {
        const char* name;
        PropsPanel::Prop prop;
    } props[] = {{"m_pBnBait", PropsPanel::PROP_BAIT},
                 {"m_pBnBomb", PropsPanel::PROP_BOMB},
                 {"m_pBnEle", PropsPanel::PROP_LASER},
                 {"m_pBnMine", PropsPanel::PROP_ENERGY_BALL}};
    for (const PropButton& p : props) {
        // A missing button is skipped, and the remaining props still get theirs.
        engine::ui::Button* button = child<engine::ui::Button>(_root, p.name);
        if (!button) {
            continue;
        }
        _props->setButton(p.prop, button);
        button->setPressedActionEnabled(true);
        button->setLocalZOrder(5);
        button->addTouchEventListener(propHandler);
    }

    auto clickHandler = [this](engine::Ref* sender, engine::ui::TouchEventType type) {
        onButtonClick(sender, type);
    };
    _btnLottery = child<engine::ui::Button>(_root, "Button_Lottery");
    if (_btnLottery) {
        _btnLottery->setLocalZOrder(5);
        _btnLottery->setPressedActionEnabled(true);
        _btnLottery->addTouchEventListener(clickHandler);
    }
    engine::Node* freeGoldenNode = child<engine::Node>(_root, "Node_freeGolden");
    // Both stay null when the free-coins node is missing, and the panel is created with those
    // nulls all the same.
    engine::ui::Button* light = nullptr;
    engine::Sprite* goldTimerSprite = nullptr;
    if (freeGoldenNode) {
        freeGoldenNode->setLocalZOrder(3);
        light = child<engine::ui::Button>(freeGoldenNode, "Button_light");
        goldTimerSprite = child<engine::Sprite>(freeGoldenNode, "Sprite_GodeTimer");
        if (light) {
            light->addTouchEventListener(clickHandler);
        }
    }
    _timedLevel = TimedLevelPanel::create(this, freeGoldenNode, light, goldTimerSprite);
    _btnExchange = child<engine::ui::Button>(_root, "Button_Exchange_fare");
    if (_btnExchange) {
        _btnExchange->setLocalZOrder(3);
        _btnExchange->addTouchEventListener(clickHandler);
    }
    _props->setExchangeButton(_btnExchange);

    if (!_gameTimer) {
        _gameTimer = GameTimer::create();
        addChild(_gameTimer);
    }
    // These companions are made before initSource(), because it already updates the score and runs
    // the daily login check.
    _lowCoins = LowCoinCountdown::create(this);
    _lottery = LotteryDesk::create(this);
    _tasks = TaskCheck::create(this);
    _timedLevel->loadTimeLv();
    initSource();
    refreshProp();
    initPlayerGuides();

    engine::log("GameLayer::init end");
    setKeyboardEnabled(true);

    // Made after initSource(), so _coinList is still null during the first score update and the
    // login check; code reached from there cannot count on it.
    _coinList = CoinList::create();
    _coinList->setGameLayer(this);
    _root->addChild(_coinList, -1);
    // Runs every 30 seconds; the destructor cancels it by the same key.
    schedule([this](float dt) { addPaoPao(dt); }, 30.0f, kAddPaoPao);
    // Reached only once the layout has loaded, so a layer that failed to load is never registered
    // with the popup manager.
    PopupManager::getInstance()->setGameLayer(this);
    initControls();
    return true;
}

// The bullet and fish lists and the cannon come before the timers that work on them. The login
// check is last, so its dialog opens over a sea that is already set up.
void GameLayer::initSource() {
    initCannon();
    initBackground();
    initFishes();
    fillUIElements();
    // Every half second, after a first delay of 2 seconds.
    schedule([this](float dt) { updateFish(dt); }, 0.5f, engine::Scheduler::REPEAT_FOREVER, 2.0f,
             kUpdateFish);
    // An interval of 0.05 s is at most 20 checks of bait and bullets a second.
    schedule([this](float dt) { updateGame(dt); }, 0.05f, kUpdateGame);
    checkEveryDayLogin();
}

void GameLayer::initCannon() {
    setBullets(BulletList::create());
    // Bullets and coins have no batch node of their own: all three pointers name the main batch,
    // so removing or replacing that node concerns each of them.
    _batchNodePao = _batchNodeMain;
    _batchNodeCoin = _batchNodeMain;
    // Without the layout's sprite there is no cannon and getCannon() returns null, while the
    // bullet list exists either way.
    if (_cannonSprite) {
        setCannon(Cannon::createWithCannonType(this, _batchNodePao, _cannonSprite, nullptr));
    }
    if (_props) {
        _props->setMine(Mine::create(_batchNodePao));
    }
}

void GameLayer::initBackground() {
    setRollNumGroup(RollNumGroup::createWithGameLayer(this, 8));
    if (_scoreboard && _rollNumGroup) {
        // Placed relative to the scoreboard, so the counter follows when the layout moves the
        // board: a board at (480, 40) gives (295, 16).
        _rollNumGroup->setPosition(_scoreboard->getPosition() + Vec2(-185, -24));
    }
    // A delta of 0 adds no coins. The counter must exist by now, so this follows
    // setRollNumGroup().
    updateScoreUI(0, false);
    updateUIExp(0);
}

void GameLayer::startGlobatRateControl() {
    // Made on the first entry and then kept as an invisible child; later entries reuse it.
    if (!_rateControl) {
        _rateControl = GlobalRateControl::create();
        _rateControl->setVisible(false);
        addChild(_rateControl, -1);
    }
    // Every entry restarts the count, also for a control kept from an earlier entry.
    _rateControl->startCal(this);
}

void GameLayer::initFishes() {
    engine::log("initFishes 000");
    _batchNodeFish = engine::SpriteBatchNode::create(kFishTexture, kBatchCapacity);
    _root->addChild(_batchNodeFish, 2);
    setFishes(FishList::create());
    engine::log("initFishes 333");
}

void GameLayer::startWaterAnim() {
    if (!_bgShown) {
        return;
    }
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // The assignment forgets any earlier grid, which would stay under _root and go on rippling;
    // use restartWaterAnim() when one is already running.
    _waterGrid = engine::NodeGrid::create();
    _waterGrid->setTarget(_bgShown);
    _waterGrid->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    _root->addChild(_waterGrid);
    // One ripple lasts 30 seconds and is repeated for as long as the grid lives. Its centre lies
    // 50 below the middle of the view: (480, 270) on a 960 by 640 screen.
    auto* ripple = engine::Ripple3D::create(30.0f, engine::Size(16, 12),
                                            Vec2(visible.width / 2, visible.height / 2 - 50),
                                            650.0f, 10, 50.0f);
    _waterGrid->runAction(engine::RepeatForever::create(ripple));
}

void GameLayer::stopWaterAnim() {
    if (_waterGrid) {
        _waterGrid->removeFromParent();
        // Cleared because the removal may free the grid; a second call then does nothing.
        _waterGrid = nullptr;
    }
}

// Reads _bgShown anew, so after a change of background the ripple moves to the one now shown.
void GameLayer::restartWaterAnim() {
    stopWaterAnim();
    startWaterAnim();
}

void GameLayer::updateGame(float) {
    // Bait is dealt with before the bullets in each tick.
    checkBait();
    checkBullet();
}

// --- life cycle ---

double GameLayer::getPlayTime() const {
    // The -1 stands for a scene not yet entered. A scene entered at 12.5 s gives 7.5 when the
    // Director's clock reads 20.
    return _enteredAt < 0 ? -1 : engine::Director::getInstance()->getTotalTime() - _enteredAt;
}

void GameLayer::onEnter() {
    engine::log("GameLayer::onEnter start");
    // Only the first entry sets the start, so coming back to the same layer does not reset its
    // play time.
    if (_enteredAt < 0) {
        _enteredAt = engine::Director::getInstance()->getTotalTime();
    }
    setTouchEnabled(true);
    Layer::onEnter();
    startTaskControl();
    // Paired with the removal in onExit(): the callback holds a bare pointer to this layer, and
    // each entry adds exactly one observer.
    engine::NotificationCenter::getInstance()->addObserver(
        this, [this](engine::Ref* object) { syncScoreUI(object); }, kScoreChange);
    Sound::getInstance()->playMusic("BGMusic1.mp3");
    // Set-up has done this and fillUIElements() once already; repeating both brings the display up
    // to date when the layer is entered again.
    updateScoreUI(0, false);
    fillUIElements();
    startGlobatRateControl();
    startBGCheck();
    engine::log("GameLayer::onEnter end");
}

void GameLayer::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    if (!s_randomSeeded) {
        // Set before seeding and shared by all layers, so only the first finished transition of a
        // run seeds the generator.
        s_randomSeeded = true;
        RandomSeed::seedNow();
    }
}

void GameLayer::onExit() {
    // Goes first, so that a score notification sent while the scene is being left no longer
    // reaches this layer.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    stopTaskControl();
    // Progress is written on each exit, whichever way the scene is left.
    GameData::getInstance()->save();
    Layer::onExit();
}

void GameLayer::onKeyReleased(engine::KeyCode key) {
    engine::log("GameLayer::onKeyReleased,%d", static_cast<int>(key));
    // The back key goes to the quit dialog's own handler instead of leaving the scene directly;
    // keys other than these two are only logged.
    if (key == engine::KeyCode::BACK) {
        GameQuitLayer::receivBackKey(this);
    } else if (key == engine::KeyCode::F1) {
        showPaytable();
    }
}
