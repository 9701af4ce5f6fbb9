/*
 * Walks through the guide as a small state machine: _step indexes the texts, poses and targets,
 * and showStep() rebuilds the hand and the bubble from scratch for the current value. Both did()
 * and a click on the bubble lead to next(), which draws the following step or, past the last one,
 * calls finish(). skip() jumps straight to that end. finish() stores the done flag and takes the
 * node off its parent, so _step must already be at STEP_COUNT when it runs.
 */
#include "play/FirstRunGuide.h"

#include <algorithm>

#include "data/TextTable.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/core/Touch.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr const char* kHandFrame = "hand.png";  // points left
constexpr const char* kStepKeys[FirstRunGuide::STEP_COUNT] = {"guide.fire", "guide.cannon",
                                                              "guide.props"};
constexpr float kTextSize = 22;
constexpr float kSmallSize = 15;
constexpr float kPadding = 14;
constexpr float kNudge = 12;            // units the hand moves to and fro
constexpr float kNudgeSeconds = 0.45f;  // one way
const engine::Color4B kBubbleColor(6, 30, 70, 225);

// Where the hand sits and how it is turned for a step: it points at the target from the
// given side; the bubble stands beyond the hand.
struct Pose {
    engine::Vec2 handOffset;    // from the target
    float rotation;             // degrees, clockwise
    bool flipped;               // mirrored: points right
    engine::Vec2 bubbleOffset;  // of the bubble's centre, from the target
};
// Indexed by Step, like kStepKeys and the targets array in showStep(); a new or moved step has to
// change all three in the same order.
constexpr Pose kPoses[FirstRunGuide::STEP_COUNT] = {
    {{44, 0}, 0, false, {0, -90}},    // the sea: the hand to its right, the bubble below
    {{0, 44}, -90, false, {0, 130}},  // the buttons: the hand above, pointing down
    {{-50, 0}, 0, true, {-240, 0}},   // the props: the hand to their left, pointing right
};

}  // namespace

bool FirstRunGuide::isDone() {
    return engine::UserDefault::getInstance()->getBoolForKey(kSettingKey, false);
}

FirstRunGuide* FirstRunGuide::create(const Targets& targets) {
    auto* guide = new FirstRunGuide;
    return engine::finishCreate(guide, guide->init(targets));
}

bool FirstRunGuide::init(const Targets& targets) {
    if (!Layer::init()) {
        return false;
    }
    // Stored before showStep(), which reads the target of the first step from here.
    _targets = targets;
    setTouchEnabled(true);
    showStep();
    return true;
}

void FirstRunGuide::showStep() {
    // The old nodes go with this call, so the raw pointers are cleared with them. While they are
    // null, inside() answers false and no touch is taken for a bubble that is gone.
    removeAllChildren();
    _hand = nullptr;
    _bubble = nullptr;
    _skip = nullptr;
    if (isFinished()) {
        return;
    }
    const engine::Vec2 targets[STEP_COUNT] = {_targets.sea, _targets.cannonButtons, _targets.props};
    const engine::Vec2 target = targets[_step];
    const Pose& pose = kPoses[_step];
    _text = tr(kStepKeys[_step]);

    _hand = engine::Sprite::createWithSpriteFrameName(kHandFrame);
    if (_hand) {
        _hand->setFlippedX(pose.flipped);
        _hand->setRotation(pose.rotation);
        _hand->setPosition(target + pose.handOffset);
        addChild(_hand, 1);
        // The hand nudges towards what it points at.
        const engine::Vec2 toward = (pose.handOffset * -1).getNormalized() * kNudge;
        // The nudge is the reverse of handOffset at a length of 12: an offset of (44, 0) gives
        // (-12, 0). The second move takes the same way back, so the hand does not drift however
        // long the step lasts.
        _hand->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::MoveBy::create(kNudgeSeconds, toward),
                                     engine::MoveBy::create(kNudgeSeconds, toward * -1))));
    } else {
        engine::log("FirstRunGuide: no %s; the guide shows its text alone", kHandFrame);
    }

    engine::Label* text = engine::Label::create(_text, "chinese", kTextSize);
    engine::Label* step = engine::Label::create(trf("guide.step", {std::to_string(_step + 1)}),
                                                "chinese", kSmallSize);
    engine::Label* skip = engine::Label::create(tr("guide.skip"), "chinese", kSmallSize);
    // Leaves _bubble null: the step then takes no clicks and ends only through did(), next() or
    // skip() called from outside.
    if (!text || !step || !skip) {
        return;
    }
    // The bubble is as wide as the longer of its two rows; the lower row holds the step count and
    // "Skip" with at least 40 units between them. A text of 200 over labels of 60 and 40 gives
    // max(200, 140) = 200, and 228 with the padding.
    const float lineWidth =
        std::max(text->getContentSize().width,
                 step->getContentSize().width + skip->getContentSize().width + 40);
    const float width = lineWidth + 2 * kPadding;
    // Three paddings: above the text, between the rows and below the lower row.
    const float height =
        text->getContentSize().height + step->getContentSize().height + 3 * kPadding;
    _bubble = engine::LayerColor::create(kBubbleColor, width, height);
    // std::clamp needs its lower bound not to exceed the upper one, so the width may be at most
    // 944. A bubble 300 wide keeps its centre between 158 and 802.
    engine::Vec2 centre = target + pose.bubbleOffset;
    // The bubble stays on the screen.
    centre.x = std::clamp(centre.x, width / 2 + 8, 960 - width / 2 - 8);
    // The layer is placed by its lower left corner, hence the half sizes taken off the centre; the
    // labels below are placed from that same corner.
    _bubble->setPosition(centre.x - width / 2, centre.y - height / 2);
    addChild(_bubble);
    text->setTextColor(engine::Color4B(255, 244, 190, 255));
    text->setPosition(width / 2, height - kPadding - text->getContentSize().height / 2);
    _bubble->addChild(text);
    step->setTextColor(engine::Color4B(190, 215, 240, 255));
    step->setAnchorPoint(engine::Vec2(0, 0.5f));
    step->setPosition(kPadding, kPadding + step->getContentSize().height / 2);
    _bubble->addChild(step);
    skip->setTextColor(engine::Color4B(140, 220, 255, 255));
    // Anchored at its right edge, so a longer translation grows to the left and stays inside the
    // padding.
    skip->setAnchorPoint(engine::Vec2(1, 0.5f));
    skip->setPosition(width - kPadding, kPadding + skip->getContentSize().height / 2);
    skip->setName(kSkipNodeName);
    _bubble->addChild(skip);
    _skip = skip;
}

// An action of another step is ignored: changing the cannon during the fire step does not count in
// advance.
void FirstRunGuide::did(Step step) {
    if (step == _step) {
        next();
    }
}

void FirstRunGuide::next() {
    if (isFinished()) {
        return;
    }
    // Raised before the test, so leaving step 2 makes it 3, which is STEP_COUNT, and the guide
    // ends instead of reading past the step tables.
    ++_step;
    if (isFinished()) {
        finish();
    } else {
        showStep();
    }
}

void FirstRunGuide::skip() {
    _step = STEP_COUNT;
    finish();
}

void FirstRunGuide::finish() {
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    settings->setBoolForKey(kSettingKey, true);
    if (!settings->flush()) {
        engine::log("FirstRunGuide: the guide's end could not be saved; it may show again");
    }
    _text.clear();
    // Comes last, because it gives up the parent's reference to the guide, which may be the final
    // one; no member is used afterwards.
    removeFromParent();
}

// The point is brought into the node's own space, so the test works alike for the bubble and for
// the label nested in it. The edges count as inside, and a null node contains nothing.
bool FirstRunGuide::inside(const engine::Node* node, const engine::Vec2& point) const {
    if (!node) {
        return false;
    }
    const engine::Vec2 local = node->convertToNodeSpace(point);
    const engine::Size size = node->getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

bool FirstRunGuide::onTouchBegan(engine::Touch* touch) {
    // Only the bubble is the guide's; every other touch belongs to the game.
    if (isFinished() || !isVisible() || !inside(_bubble, touch->getLocation())) {
        return false;
    }
    // Decided where the touch begins: a finger that goes down on "Skip" and slides off before
    // lifting still skips.
    _skipPressed = inside(_skip, touch->getLocation());
    return true;
}

void FirstRunGuide::onTouchEnded(engine::Touch*) {
    if (_skipPressed) {
        skip();
    } else {
        next();
    }
}
