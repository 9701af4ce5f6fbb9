/*
 * Brings finger, mouse, keyboard and controller together into one held fire, and adds pausing and
 * the lock on a fish. _held names who holds the fire. The key and controller paths call the game
 * layer's touch handlers with a made-up touch and set _driving for the length of that call, so a
 * claim, move or end reported meanwhile counts for the right holder. step() then moves the
 * crosshair, follows the locked fish and repeats the held fire, in that order. During a pause the
 * crosshair step alone runs, and it just hides the mark.
 */
#include "play/PlayControls.h"

#include <algorithm>
#include <cmath>

#include "data/GameData.h"
#include "data/GameSettings.h"
#include "dialogs/ButtonPress.h"
#include "dialogs/StudioBaseLayer.h"
#include "engine/actions/ActionInterval.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/core/Gamepad.h"
#include "engine/core/KeyCode.h"
#include "engine/core/TextInput.h"
#include "engine/core/Touch.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "fish/Fish.h"
#include "play/GameLayer.h"
#include "play/PausePanel.h"
#include "services/Sound.h"
#include "weapons/Cannon.h"

using engine::KeyCode;
using engine::Vec2;
using engine::ui::TouchEventType;

namespace {

constexpr const char* kStepTimer = "PlayControls::step";
// Root z-orders: above the fish (2) and the bullets (3), under the prop badges (6);
// the crosshair over the badges, under the bubbles (10).
constexpr int kLockMarkerZ = 3;
constexpr int kPauseButtonZ = 5;
constexpr int kCrosshairZ = 7;
// The pause button stands in the top-right corner, beside the exchange button.
constexpr float kPauseButtonX = 918;
constexpr float kPauseButtonFromTop = 38;
// The lock marker's ring is this many pixels across in its 128-pixel picture.
constexpr float kMarkerRing = 88;
constexpr float kMarkerShare = 0.8f;  // of the fish's length the ring spans
constexpr float kMarkerSeconds = 3;   // a turn of the marker

// The prop buttons and the controller buttons that use them.
struct PadProp {
    KeyCode key;
    const char* button;  // layout node of the play scene
};
// keyPressed() searches this table after its switch, so a key that has a case returning there
// would never get this far.
constexpr PadProp kPadProps[] = {
    {KeyCode::PAD_X, "m_pBnBait"},
    {KeyCode::PAD_Y, "m_pBnBomb"},
    {KeyCode::PAD_B, "m_pBnMine"},
    {KeyCode::PAD_RIGHT_TRIGGER, "m_pBnEle"},
};

// Searches the tree for a modal dialog that can take input. A stopped, paused or hidden node rules
// out its whole subtree, so a dialog under a hidden parent does not count.
bool coversTouches(engine::Node* node) {
    if (!node->isRunning() || node->isPaused() || !node->isVisible()) {
        return false;
    }
    if (auto* dialog = dynamic_cast<StudioBaseLayer*>(node); dialog && dialog->isModal()) {
        return true;
    }
    for (engine::Node* child : node->getChildren()) {
        if (coversTouches(child)) {
            return true;
        }
    }
    return false;
}

}  // namespace

PlayControls* PlayControls::create(GameLayer* gameLayer) {
    auto* controls = new PlayControls;
    return engine::finishCreate(controls, controls->init(gameLayer));
}

PlayControls::~PlayControls() {
    if (_keys) {
        // Asks for a director that already exists, so that tearing down at exit does not start a
        // new one. The listener must go because its call-backs hold a bare pointer to this object.
        if (engine::Director* director = engine::Director::existingInstance()) {
            director->getEventDispatcher()->removeEventListener(_keys.get());
        }
    }
}

bool PlayControls::init(GameLayer* gameLayer) {
    if (!gameLayer || !Node::init()) {
        return false;
    }
    _gameLayer = gameLayer;
    // A missing atlas is not fatal: the sprites and the button may stay null, and the code below
    // checks for that before using them.
    if (!engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kAtlas)) {
        engine::log(
            "PlayControls: %s did not load; the pause button and the aim marks will "
            "not show",
            kAtlas);
    }
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    _crosshairPosition = Vec2(visible.width / 2, visible.height / 2);
    if (engine::Node* root = gameLayer->getRoot()) {
        addPauseButton();
        _crosshair = engine::Sprite::createWithSpriteFrameName("crosshair.png");
        if (_crosshair) {
            _crosshair->setVisible(false);
            _crosshair->setPosition(_crosshairPosition);
            root->addChild(_crosshair, kCrosshairZ);
        }
        _lockMarker = engine::Sprite::createWithSpriteFrameName("lock_marker.png");
        if (_lockMarker) {
            _lockMarker->setVisible(false);
            root->addChild(_lockMarker, kLockMarkerZ);
            // The turning never stops; a hidden marker is shown again by its visibility alone.
            _lockMarker->runAction(
                engine::RepeatForever::create(engine::RotateBy::create(kMarkerSeconds, 360)));
        }
    }
    // Kept in _keys as well, since the destructor needs the same listener to take it out.
    _keys = engine::EventListenerKeyboard::create();
    _keys->onKeyPressed = [this](KeyCode key) { keyPressed(key); };
    _keys->onKeyReleased = [this](KeyCode key) { keyReleased(key); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        _keys.get(), this);
    schedule([this](float dt) { step(dt); }, 0, kStepTimer);
    return true;
}

void PlayControls::addPauseButton() {
    _pauseButton = engine::ui::Button::create("btn_pause.png", "btn_pause_down.png", "",
                                              engine::ui::Widget::TextureResType::PLIST);
    if (!_pauseButton) {
        return;
    }
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    _pauseButton->setName("Button_Pause");
    _pauseButton->setPosition(Vec2(kPauseButtonX, visible.height - kPauseButtonFromTop));
    _pauseButton->setPressedActionEnabled(true);
    _pauseButton->addTouchEventListener([this](engine::Ref*, TouchEventType type) {
        if (ButtonPress::acts(type)) {
            pause();
        }
    });
    // The caller has made sure that there is a root. Without a button the game can still be paused
    // with P or Start.
    _gameLayer->getRoot()->addChild(_pauseButton, kPauseButtonZ);
}

// --- pause ---

void PlayControls::pause() {
    if (isPaused()) {
        return;
    }
    // A touch in progress ends here; its moves would fire into the frozen sea.
    engine::Director::getInstance()->getEventDispatcher()->cancelAllTouches();
    // The made-up touches of the controller and Space are not known to the dispatcher, so
    // cancelling does not end them. Each call does nothing unless that holder has the fire.
    releaseFire(Holder::Pad);
    releaseFire(Holder::Key);
    _held = Holder::None;
    _panel = PausePanel::create(this);
    // Without a panel the game still freezes, and P or Start ends the pause.
    if (_panel) {
        _gameLayer->addChild(_panel, kPauseZOrder);
    }
    // This node and the panel are left out of the freeze, or neither the keys nor the buttons
    // could end it.
    _freeze.pause(_gameLayer, {this, _panel});
    Sound::getInstance()->setMusicDucked(true);
    engine::AudioEngine::getInstance()->pauseAllEffects();
    GameData::getInstance()->save();
    engine::log("PlayControls: the game is paused");
}

void PlayControls::resume() {
    if (!isPaused()) {
        return;
    }
    // The panel may be the caller here, as with its resume button, so it must not be touched after
    // it is removed.
    if (_panel) {
        _panel->removeFromParent();
        _panel = nullptr;
    }
    _freeze.resume();
    Sound::getInstance()->setMusicDucked(false);
    engine::AudioEngine::getInstance()->resumeAllEffects();
    // What the settings screen changed is on disk before play goes on.
    GameSettings::flush();
    engine::log("PlayControls: the game goes on");
}

void PlayControls::onExit() {
    // The freeze holds the frozen nodes, and fish hold the play scene: let go before the end.
    resume();
    // Drops the hold on the locked fish too, which resume() does not do.
    releaseLock();
    Node::onExit();
}

void PlayControls::togglePause() {
    if (isPaused()) {
        resume();
    } else {
        pause();
    }
}

void PlayControls::openSettings() {
    // Does nothing when the game is paused already, so this works from play and from the pause
    // screen alike.
    pause();
    if (_panel) {
        _panel->showSettings();
    }
}

// --- the touch that fires ---

void PlayControls::touchClaimed(const Vec2& at) {
    // With no made-up touch under way, the call comes from a real finger or the mouse.
    Holder who = _driving != Holder::None ? _driving : Holder::Touch;
    // The first holder keeps the fire: while the controller holds it, a finger's claim changes
    // nothing.
    if (_held != Holder::None && _held != who) {
        return;
    }
    _held = who;
    // The three points start equal and then part: _heldStart stays for the long press, _heldPoint
    // follows the hold, and _lastAim outlives it as the aim for Space.
    _heldPoint = _heldStart = _lastAim = at;
    _heldSeconds = 0;
    // Only a finger or the mouse locks on by holding still.
    _longPressOver = who != Holder::Touch;
}

void PlayControls::touchMoved(const Vec2& at) {
    Holder who = _driving != Holder::None ? _driving : Holder::Touch;
    if (_held != who) {
        return;
    }
    _heldPoint = _lastAim = at;
    // Measured from the start, not from the last move, so a slow drift counts as well. Once over
    // the slack, this hold can no longer lock on, even if the finger comes back.
    if (at.distance(_heldStart) > kLongPressSlack) {
        _longPressOver = true;
    }
}

void PlayControls::touchEnded() {
    Holder who = _driving != Holder::None ? _driving : Holder::Touch;
    // The end of a touch that does not hold the fire must not stop the one that does.
    if (_held == who) {
        _held = Holder::None;
    }
}

void PlayControls::holdFire(Holder holder, const Vec2& at) {
    // One holder at a time, and no shots into a frozen or covered sea.
    if (_held != Holder::None || isPaused() || isPlayCovered()) {
        return;
    }
    engine::RefPtr<engine::Touch> touch(engine::Touch::create(kHeldFireTouchId, at));
    _driving = holder;
    // _held is not set here: it changes when touchClaimed() is called during this call. If the
    // game layer does not take the touch, nobody holds the fire and the later release does
    // nothing.
    _gameLayer->onTouchBegan(touch.get());
    _driving = Holder::None;
}

void PlayControls::releaseFire(Holder holder) {
    if (_held != holder) {
        return;
    }
    engine::RefPtr<engine::Touch> touch(engine::Touch::create(kHeldFireTouchId, _heldPoint));
    _driving = holder;
    _gameLayer->onTouchEnded(touch.get());
    _driving = Holder::None;
    // Cleared here as well, so the hold ends even if the game layer did not report the end through
    // touchEnded().
    _held = Holder::None;
}

bool PlayControls::secondaryClick(const Vec2& at) {
    if (isPaused()) {
        return false;
    }
    // Works as a switch: with a lock, a click anywhere lets go, even on another fish, so changing
    // the target takes two clicks. Without one, a click on empty water does nothing.
    if (_locked) {
        releaseLock();
    } else if (Fish* fish = fishAt(at)) {
        lockOn(fish);
    }
    return false;
}

Vec2 PlayControls::aimFor(const Vec2& point) const {
    // The lock overrides the given point, which is why callers that know there is a lock pass
    // zero. The result is in world space, as a fish's position counts from its parent.
    if (_locked) {
        return _locked->getParent()
                   ? _locked->getParent()->convertToWorldSpace(_locked->getPosition())
                   : _locked->getPosition();
    }
    return point;
}

bool PlayControls::isPlayCovered() const {
    for (engine::Node* child : _gameLayer->getChildren()) {
        // This node is skipped. The pause screen is not what is looked for here; callers ask
        // isPaused() for that.
        if (child != this && coversTouches(child)) {
            return true;
        }
    }
    return false;
}

// --- lock-on ---

bool PlayControls::lockOn(Fish* fish) {
    GameLayer::FishList* fishes = _gameLayer->getFishes();
    // A refused fish leaves an earlier lock as it was; an accepted one replaces it.
    if (!fish || !fishes || !fishes->contains(fish) || !isOnScreen(fish)) {
        return false;
    }
    _locked = fish;
    if (_lockMarker) {
        // The ring a little inside the fish's length: its picture, not its turned box.
        engine::Size picture = fish->getContentSize();
        // Absolute values, because a negative scale mirrors a picture without making it smaller.
        float size = std::max(picture.width * std::fabs(fish->getScaleX()),
                              picture.height * std::fabs(fish->getScaleY()));
        // A length of 220 gives 220 x 0.8 / 88 = 2. A length of 55 would give 0.5 and is raised to
        // 0.6; 300 would give about 2.7 and is cut to 2.2.
        _lockMarker->setScale(std::clamp(size * kMarkerShare / kMarkerRing, 0.6f, 2.2f));
        // _locked must be set by now, or aimFor() would hand back the zero point.
        _lockMarker->setPosition(aimFor(Vec2::kZero));
        _lockMarker->setVisible(true);
    }
    engine::log("PlayControls: locked on a fish of kind %d", static_cast<int>(fish->getFishType()));
    return true;
}

void PlayControls::releaseLock() {
    _locked = nullptr;
    if (_lockMarker) {
        _lockMarker->setVisible(false);
    }
}

Fish* PlayControls::fishAt(const Vec2& point) const {
    GameLayer::FishList* fishes = _gameLayer->getFishes();
    if (!fishes) {
        return nullptr;
    }
    // The last in the list is drawn on top.
    for (auto it = fishes->end(); it != fishes->begin();) {
        // Stepping back before reading starts at the last fish and never reads the end itself; an
        // empty list skips the loop.
        Fish* fish = *--it;
        engine::Node* parent = fish->getParent();
        if (!parent || !fish->isVisible()) {
            continue;
        }
        // The box is in the parent's space, so the world point is brought there first.
        if (fish->getBoundingBox().containsPoint(parent->convertToNodeSpace(point))) {
            return fish;
        }
    }
    return nullptr;
}

Fish* PlayControls::fishNear(const Vec2& point, float radius) const {
    // A fish under the point wins even if the centre of another is closer.
    if (Fish* under = fishAt(point)) {
        return under;
    }
    GameLayer::FishList* fishes = _gameLayer->getFishes();
    if (!fishes) {
        return nullptr;
    }
    Fish* nearest = nullptr;
    // Serves as the limit and as the best so far: a fish exactly at the radius still counts, and
    // of two equally near ones the later in the list wins.
    float best = radius;
    for (Fish* fish : *fishes) {
        if (!fish->getParent() || !fish->isVisible() || !isOnScreen(fish)) {
            continue;
        }
        float d = fish->getParent()->convertToWorldSpace(fish->getPosition()).distance(point);
        if (d <= best) {
            best = d;
            nearest = fish;
        }
    }
    return nearest;
}

bool PlayControls::isOnScreen(Fish* fish) const {
    engine::Node* parent = fish->getParent();
    if (!parent) {
        return false;
    }
    engine::Rect box = fish->getBoundingBox();
    Vec2 low = parent->convertToWorldSpace(box.origin);
    Vec2 high = parent->convertToWorldSpace(box.origin + Vec2(box.size.width, box.size.height));
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // Any overlap with the view is enough, but a box that just touches an edge, such as one ending
    // at x = 0, is off screen.
    return high.x > 0 && low.x < visible.width && high.y > 0 && low.y < visible.height;
}

void PlayControls::followLock(float dt) {
    if (!_locked) {
        return;
    }
    GameLayer::FishList* fishes = _gameLayer->getFishes();
    // Caught (it left the list), at the end of its path, or out of sight: the lock goes.
    if (!fishes || !fishes->contains(_locked.get()) || !_locked->isRunning() ||
        !isOnScreen(_locked.get())) {
        releaseLock();
        return;
    }
    Vec2 target = aimFor(Vec2::kZero);
    if (_lockMarker) {
        _lockMarker->setPosition(target);
    }
    // Between shots the barrel keeps pointing at the fish.
    Cannon* cannon = _gameLayer->getCannon();
    engine::Sprite* barrel = cannon ? cannon->getCannonSprite() : nullptr;
    // While the cannon is not ready, is changing or is of a special type, the barrel is left
    // alone; the marker has already moved.
    if (!barrel || !cannon->isReady() || cannon->getCannonIsChange() || cannon->isSpecailType()) {
        return;
    }
    float want = Cannon::aimRotation(barrel->getPosition(), target);
    float now = barrel->getRotation();
    // Brings the difference into -180 to 180, so the barrel takes the short way: from 10 to 350 it
    // turns by -20, not by 340.
    float turn = std::remainder(want - now, 360.0f);
    // The limit grows with the frame time, so the turning speed does not depend on the frame rate.
    float most = kFollowTurnSpeed * dt;
    barrel->setRotation(now + std::clamp(turn, -most, most));
}

// --- the controller and the keys ---

void PlayControls::usePropButton(engine::ui::Button* button) {
    if (!button) {
        return;
    }
    // Both halves of a tap are sent, one after the other, as if the button had been pressed and
    // let go.
    _gameLayer->useProp(button, TouchEventType::BEGAN);
    _gameLayer->useProp(button, TouchEventType::ENDED);
}

void PlayControls::keyPressed(KeyCode key) {
    // While a text box takes typing, letters are letters.
    if (engine::TextInput::getInstance()->isActive()) {
        return;
    }
    // Stands before the check for a pause below, or these keys could not end one.
    if (key == KeyCode::P || key == KeyCode::PAD_START) {
        togglePause();
        return;
    }
    if (isPaused() || isPlayCovered()) {
        return;
    }
    engine::Gamepad* pad = engine::Gamepad::getInstance();
    switch (key) {
        case KeyCode::PAD_A:
            holdFire(Holder::Pad, _crosshairPosition);
            return;
        case KeyCode::SPACE:
            // With a controller in use Space fires at the crosshair; otherwise at the last point
            // that was aimed at.
            holdFire(Holder::Key, pad->isInUse() ? _crosshairPosition : _lastAim);
            return;
        case KeyCode::PAD_LEFT_SHOULDER:
            _gameLayer->reduceCannonSize(nullptr, TouchEventType::BEGAN);
            return;
        case KeyCode::PAD_RIGHT_SHOULDER:
            _gameLayer->addCannonSize(nullptr, TouchEventType::BEGAN);
            return;
        case KeyCode::PAD_LEFT_TRIGGER:
            if (_locked) {
                releaseLock();
            } else {
                lockOn(fishNear(_crosshairPosition, kPadLockRadius));
            }
            return;
        default:
            break;
    }
    for (const PadProp& prop : kPadProps) {
        if (key == prop.key) {
            // A missing node, or one that is not a button, becomes null here, and usePropButton()
            // ignores it.
            usePropButton(dynamic_cast<engine::ui::Button*>(
                _gameLayer->getRoot() ? _gameLayer->getRoot()->getChildByName(prop.button)
                                      : nullptr));
            return;
        }
    }
}

// Not held back by a pause, a dialog or a text box: a fire that began before one of them opened
// must still end when its key comes up.
void PlayControls::keyReleased(KeyCode key) {
    if (key == KeyCode::PAD_A) {
        releaseFire(Holder::Pad);
    } else if (key == KeyCode::SPACE) {
        releaseFire(Holder::Key);
    }
}

void PlayControls::moveCrosshair(float dt) {
    engine::Gamepad* pad = engine::Gamepad::getInstance();
    if (_crosshair) {
        // Set before the early return, so the mark disappears on a pause or when the controller is
        // no longer in use.
        _crosshair->setVisible(pad->isInUse() && !isPaused());
    }
    if (!pad->isInUse() || isPaused()) {
        return;
    }
    Vec2 stick = pad->getLeftStick();
    if (stick.x == 0 && stick.y == 0) {
        return;
    }
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    Vec2 next = _crosshairPosition + Vec2(stick.x, stick.y) * (kCrosshairSpeed * dt);
    // Over the sea: not on the strip at the bottom that takes no shots.
    next.x = std::clamp(next.x, 0.0f, visible.width);
    // In a view 640 high the lowest aim is 65.
    next.y = std::clamp(next.y, visible.height / 10 + 1, visible.height);
    _crosshairPosition = next;
    // Space goes on from here if the controller falls out of use.
    _lastAim = next;
    if (_crosshair) {
        _crosshair->setPosition(next);
    }
    // A held A follows the crosshair as a moving finger does.
    if (_held == Holder::Pad && !GameSettings::isAutoFire()) {
        // Made at the old point and then moved, so the touch has a real move behind it.
        engine::RefPtr<engine::Touch> touch(engine::Touch::create(kHeldFireTouchId, _heldPoint));
        touch->moveTo(next);
        _driving = Holder::Pad;
        _gameLayer->onTouchMoved(touch.get());
        _driving = Holder::None;
    }
}

void PlayControls::step(float dt) {
    // Runs in a pause as well, because it is what hides the crosshair.
    moveCrosshair(dt);
    if (isPaused()) {
        return;
    }
    // Comes before the firing below, so a shot in this frame aims at the fish's present place and
    // not at one that has left.
    followLock(dt);
    if (_held == Holder::Pad) {
        _heldPoint = _crosshairPosition;
    }
    if (_held == Holder::Touch && !_longPressOver) {
        _heldSeconds += dt;
        // Summed frame times can end a hair below the limit; the small allowance keeps that from
        // costing one more frame.
        if (_heldSeconds >= kLongPressSeconds - 1e-4f) {
            // Set whether or not a fish is found, so each hold gets one try, at the point where it
            // began.
            _longPressOver = true;
            if (Fish* fish = fishAt(_heldStart)) {
                lockOn(fish);
            }
        }
    }
    // Auto-fire: the held fire shoots again whenever the cannon is ready, as a moving
    // finger does; the cannon's own pace sets the rate, and each shot is paid as it goes.
    if (_held != Holder::None && GameSettings::isAutoFire()) {
        Holder holder = _held;
        engine::RefPtr<engine::Touch> touch(engine::Touch::create(kHeldFireTouchId, _heldPoint));
        _driving = holder;
        // Sent as a move, not as a new touch, so the hold keeps its start point and its long-press
        // time.
        _gameLayer->onTouchMoved(touch.get());
        _driving = Holder::None;
    }
}
