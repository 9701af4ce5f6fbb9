/*
 * Keeps a tree of retained nodes and carries state through it. Displayed opacity and colour are
 * pushed down from the setters, while transforms are computed on demand from position, anchor,
 * scale and rotation. Entering and exiting walk the tree to switch timers and actions on and off;
 * those live in the Director's scheduler and action manager, keyed by the node. Sibling order is
 * only marked stale when it changes and is sorted at the next visit or numbering walk.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Create.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Touch.h"

namespace engine {
namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
// One counter serves all parents, so the numbers have gaps among siblings; only their order
// matters. A node that is removed and added again gets a new, higher number.
unsigned int g_arrivalCounter = 0;

Scheduler* scheduler() {
    return Director::getInstance()->getScheduler();
}
ActionManager* actionManager() {
    return Director::getInstance()->getActionManager();
}

}  // namespace

Node::Node() = default;

Node::~Node() {
    // A child may outlive this node if someone else retains it, so its parent pointer is cleared
    // before the reference is given up.
    for (Node* child : _children) {
        child->_parent = nullptr;
        child->release();
    }
    _children.clear();
    // The Director may already be gone at shut-down, hence the lookup that can give null. Timers
    // and listeners are registered under this address and must not stay behind it.
    if (Director* director = Director::existingInstance()) {
        director->getScheduler()->unscheduleAllForTarget(this);
        director->getEventDispatcher()->removeEventListenersForTarget(this);
    }
}

Node* Node::create() {
    auto* node = new Node;
    return finishCreate(node, node->init());
}

bool Node::init() {
    return true;
}

// --- place ---

void Node::setPosition(const Vec2& position) {
    _position = position;
    onTransformChanged();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    _anchorPoint = anchor;
    onTransformChanged();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    _ignoreAnchorPointForPosition = ignore;
    onTransformChanged();
}

void Node::setContentSize(const Size& size) {
    _contentSize = size;
    onTransformChanged();
}

void Node::setScale(float scale) {
    setScale(scale, scale);
}

void Node::setScale(float sx, float sy) {
    _scaleX = sx;
    _scaleY = sy;
    onTransformChanged();
}

void Node::setScaleX(float sx) {
    setScale(sx, _scaleY);
}

void Node::setScaleY(float sy) {
    setScale(_scaleX, sy);
}

void Node::setRotation(float degrees) {
    _rotation = degrees;
    onTransformChanged();
}

// --- look ---

void Node::setVisible(bool visible) {
    _visible = visible;
}

// 255 is the neutral factor, used for a node without a parent or under one that does not cascade.
uint8_t Node::parentCascadeOpacity() const {
    return (_parent && _parent->_cascadeOpacityEnabled) ? _parent->_displayedOpacity : 255;
}

Color3B Node::parentCascadeColor() const {
    return (_parent && _parent->_cascadeColorEnabled) ? _parent->_displayedColor : Color3B::kWhite;
}

void Node::setOpacity(uint8_t opacity) {
    _realOpacity = opacity;
    updateDisplayedOpacity(parentCascadeOpacity());
}

// Computes the displayed value from the real one each time, so repeated fades lose no precision.
// The product is taken as int and does not overflow: a real opacity of 128 under a parent at 128
// gives 16384 / 255 = 64. A parent value of 255 leaves the real opacity unchanged.
void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    _displayedOpacity = static_cast<uint8_t>(_realOpacity * parentOpacity / 255);
    // The push stops at a node that does not cascade, as its children do not depend on its
    // opacity.
    if (_cascadeOpacityEnabled) {
        for (Node* child : _children) {
            child->updateDisplayedOpacity(_displayedOpacity);
        }
    }
}

void Node::setColor(const Color3B& color) {
    _realColor = color;
    updateDisplayedColor(parentCascadeColor());
}

void Node::updateDisplayedColor(const Color3B& p) {
    if (p == Color3B::kWhite) {
        _displayedColor = _realColor;  // the usual case: nothing cascades a tint
    } else {
        // Each channel is scaled by itself: a red of 200 under a parent red of 128 shows as 25600
        // / 255 = 100.
        _displayedColor = {static_cast<uint8_t>(_realColor.r * p.r / 255),
                           static_cast<uint8_t>(_realColor.g * p.g / 255),
                           static_cast<uint8_t>(_realColor.b * p.b / 255)};
    }
    if (_cascadeColorEnabled) {
        for (Node* child : _children) {
            child->updateDisplayedColor(_displayedColor);
        }
    }
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    _cascadeOpacityEnabled = enabled;
    // Switching off hands the children the neutral 255, which brings them back to their own
    // opacity at once.
    uint8_t mine = enabled ? _displayedOpacity : 255;
    for (Node* child : _children) {
        child->updateDisplayedOpacity(mine);
    }
}

void Node::setCascadeColorEnabled(bool enabled) {
    _cascadeColorEnabled = enabled;
    Color3B mine = enabled ? _displayedColor : Color3B::kWhite;
    for (Node* child : _children) {
        child->updateDisplayedColor(mine);
    }
}

// --- tree ---

void Node::addChild(Node* child) {
    // Keeps the z-order the child already has. The 0 for a null child only avoids reading through
    // it; insertChild ignores the null.
    addChild(child, child ? child->_localZOrder : 0);
}

void Node::addChild(Node* child, int localZOrder) {
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (child) {
        // Set before the insert, because a running parent calls the child's onEnter from there and
        // that may already read the tag.
        child->setTag(tag);
    }
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child) {
        child->setName(name);
    }
    insertChild(child, localZOrder);
}

// The common end of the addChild overloads. Parent, z-order, arrival number and displayed look are
// all in place before the child enters, so its onEnter sees a finished node.
void Node::insertChild(Node* child, int localZOrder) {
    if (!child || child == this || child->_parent) {
        return;  // a node has one parent; adding it twice is a caller's mistake, ignored
    }
    child->retain();
    _children.push_back(child);
    child->_parent = this;
    child->_localZOrder = localZOrder;
    child->_orderOfArrival = ++g_arrivalCounter;
    _reorderChildDirty = true;
    child->updateDisplayedOpacity(_cascadeOpacityEnabled ? _displayedOpacity : 255);
    child->updateDisplayedColor(_cascadeColorEnabled ? _displayedColor : Color3B::kWhite);
    // A child joining a running parent gets both enter calls now. Under a parent that is not
    // running it waits for the parent's own onEnter.
    if (_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

// The index must be the child's place in _children. The child exits and is cleaned up while
// _parent is still set, so its call-backs can reach the parent; only then is the link cut. The
// autorelease balances the retain in insertChild.
void Node::detachChild(Node* child, size_t index, bool cleanup) {
    if (child->_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    }
    child->_parent = nullptr;
    _children.erase(_children.begin() + static_cast<long>(index));
    // Deferred: a node may be removing itself from its own call-back.
    child->autorelease();
}

void Node::removeChild(Node* child, bool cleanup) {
    // A node that is not a direct child is not found and nothing happens.
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it != _children.end()) {
        detachChild(child, static_cast<size_t>(it - _children.begin()), cleanup);
    }
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    }
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) {
        removeChild(child, cleanup);
    }
}

void Node::removeAllChildren(bool cleanup) {
    // Taking the last child each time means the erase shifts nothing, and the list is read afresh
    // each round because exit call-backs may change it.
    while (!_children.empty()) {
        detachChild(_children.back(), _children.size() - 1, cleanup);
    }
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (_parent) {
        _parent->removeChild(this, cleanup);
    }
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : _children) {
        if (child->_tag == tag) {
            return child;
        }
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : _children) {
        if (child->_name == name) {
            return child;
        }
    }
    return nullptr;
}

// A child is checked first, then its whole subtree, then the next sibling. A match deep under the
// first child therefore wins over a second direct child of the same name.
Node* Node::findDescendantByName(const std::string& name) const {
    for (Node* child : _children) {
        if (child->_name == name) {
            return child;
        }
        if (Node* found = child->findDescendantByName(name)) {
            return found;
        }
    }
    return nullptr;
}

// Only marks the parent's list as stale; getChildren() shows the old order until the next sort.
// The arrival number stays, so a node moved from z 0 to 1 and back returns to its former place
// among its equals.
void Node::setLocalZOrder(int z) {
    _localZOrder = z;
    if (_parent) {
        _parent->_reorderChildDirty = true;
    }
}

void Node::sortAllChildren() {
    if (!_reorderChildDirty) {
        return;
    }
    // Comparing arrival numbers is needed on top of the stable sort, since an earlier sort may
    // have left the list in another order than that of arrival.
    std::stable_sort(_children.begin(), _children.end(), [](const Node* a, const Node* b) {
        if (a->_localZOrder != b->_localZOrder) {
            return a->_localZOrder < b->_localZOrder;
        }
        return a->_orderOfArrival < b->_orderOfArrival;
    });
    _reorderChildDirty = false;
}

// --- life cycle ---

void Node::onEnter() {
    // Set before the children are walked: a child added during their call-backs is then entered by
    // insertChild, and the _running test below keeps others from entering twice.
    _running = true;
    // A node paused by hand stays paused when it enters; resume() starts it later.
    if (!_paused) {
        scheduler()->resumeTarget(this);
        actionManager()->resumeTarget(this);
    }
    // Copy: a child's onEnter may add or remove siblings.
    std::vector<RefPtr<Node>> children(_children.begin(), _children.end());
    for (auto& child : children) {
        if (child->_parent == this && !child->_running) {
            child->onEnter();
        }
    }
}

void Node::onEnterTransitionDidFinish() {
    std::vector<RefPtr<Node>> children(_children.begin(), _children.end());
    // The copied references keep a child alive even if a call-back removes it, and the parent test
    // skips those that have left.
    for (auto& child : children) {
        if (child->_parent == this) {
            child->onEnterTransitionDidFinish();
        }
    }
}

void Node::onExitTransitionDidStart() {
    std::vector<RefPtr<Node>> children(_children.begin(), _children.end());
    for (auto& child : children) {
        if (child->_parent == this) {
            child->onExitTransitionDidStart();
        }
    }
}

// Timers and actions are paused, not dropped, so a node removed without cleanup carries on with
// them when it enters again.
void Node::onExit() {
    scheduler()->pauseTarget(this);
    actionManager()->pauseTarget(this);
    // Cleared before the children exit, so that a child added by their call-backs does not enter a
    // node that is leaving.
    _running = false;
    std::vector<RefPtr<Node>> children(_children.begin(), _children.end());
    for (auto& child : children) {
        if (child->_parent == this && child->_running) {
            child->onExit();
        }
    }
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    std::vector<RefPtr<Node>> children(_children.begin(), _children.end());
    for (auto& child : children) {
        child->cleanup();
    }
}

// --- timers ---

void Node::schedule(const std::function<void(float)>& callback, float interval,
                    const std::string& key) {
    schedule(callback, interval, Scheduler::kRepeatForever, 0, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, unsigned int repeat,
                    float delay, const std::string& key) {
    // A timer set before the node enters starts out paused, and onEnter resumes it unless the node
    // was paused by hand.
    scheduler()->schedule(callback, this, interval, repeat, delay, !_running || _paused, key);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delay,
                        const std::string& key) {
    scheduler()->schedule(callback, this, 0, 0, delay, !_running || _paused, key);
}

void Node::unschedule(const std::string& key) {
    scheduler()->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return scheduler()->isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
    scheduler()->unscheduleAllForTarget(this);
}

void Node::scheduleUpdate() {
    // The lambda holds a bare pointer to this node, so the scheduler must drop it before the node
    // is gone.
    scheduler()->scheduleUpdate([this](float dt) { update(dt); }, this, 0, !_running || _paused);
}

void Node::unscheduleUpdate() {
    scheduler()->unscheduleUpdate(this);
}

void Node::update(float) {}

// _paused is kept apart from _running: timers and actions go on only while the node is running and
// not paused.
void Node::pause() {
    _paused = true;
    scheduler()->pauseTarget(this);
    actionManager()->pauseTarget(this);
}

void Node::resume() {
    _paused = false;
    // Before the node enters, only the flag is cleared; onEnter then does the resuming.
    if (_running) {
        scheduler()->resumeTarget(this);
        actionManager()->resumeTarget(this);
    }
}

// --- actions ---

Action* Node::runAction(Action* action) {
    if (!action) {
        return nullptr;
    }
    actionManager()->addAction(action, this, !_running || _paused);
    return action;
}

void Node::stopAllActions() {
    actionManager()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    actionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    actionManager()->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return actionManager()->getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return actionManager()->getNumberOfRunningActionsInTarget(this);
}

// --- space ---

AffineTransform Node::getNodeToParentTransform() const {
    // p_parent = position + R(-rotation) * S * (p - anchorInPoints)
    Vec2 anchor = getAnchorPointInPoints();
    // At 90 degrees c is 0 and s is -1, so with scale 1 the point (1, 0) turns to (0, -1):
    // clockwise with y pointing up.
    float radians = -_rotation * kDegToRad;  // clockwise degrees -> counter-clockwise radians
    float c = std::cos(radians), s = std::sin(radians);
    AffineTransform t;
    t.a = c * _scaleX;
    t.b = s * _scaleX;
    t.c = -s * _scaleY;
    t.d = c * _scaleY;
    Vec2 origin = _position;
    if (_ignoreAnchorPointForPosition) {
        origin += anchor;
    }
    // Chosen so that the anchor lands on the origin. With size 100 x 40, anchor (0.5, 0.5), scale
    // 2 and position (10, 10), tx = 10 - 2 * 50 = -90, and the anchor's x of 50 maps to 100 - 90 =
    // 10. When the anchor is ignored, scale and rotation still pivot about it, so the corner sits
    // at the position only while the node is neither scaled nor turned.
    t.tx = origin.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = origin.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::getParentToNodeTransform() const {
    return getNodeToParentTransform().inverted();
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = _parent; p; p = p->_parent) {
        // The transform of the node itself applies first and each ancestor's after it, up to and
        // including the root.
        t = p->getNodeToParentTransform().after(t);
    }
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverted();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return convertToNodeSpace(touch->getLocation());
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect(0, 0, _contentSize.width, _contentSize.height));
}

// --- drawing ---

void Node::visit(Renderer* renderer, const VisitState& parent) {
    // Hides the whole subtree, since the children are reached only from here.
    if (!_visible) {
        return;
    }
    // Must come before the loops below, which rely on the negative z-orders being at the front.
    sortAllChildren();
    VisitState mine;
    // Of the parent's state only the transform is read here; the displayed opacity and colour were
    // already pushed down by the setters.
    mine.transform = parent.transform.after(getNodeToParentTransform());
    mine.opacity = _cascadeOpacityEnabled ? _displayedOpacity : 255;
    mine.color = _cascadeColorEnabled ? _displayedColor : Color3B::kWhite;
    size_t i = 0;
    // With children at z -1, 0 and 2, the first is drawn behind this node and the other two over
    // it. The index carries on into the second loop.
    for (; i < _children.size() && _children[i]->_localZOrder < 0; ++i) {
        _children[i]->visit(renderer, mine);
    }
    draw(renderer, mine.transform);
    for (; i < _children.size(); ++i) {
        _children[i]->visit(renderer, mine);
    }
}

void Node::draw(Renderer*, const AffineTransform&) {}

// Follows the same order as visit(), so the two must be changed together. It does not test
// visibility, so hidden nodes are numbered too.
void Node::assignVisitOrder(int& counter) {
    sortAllChildren();
    size_t i = 0;
    for (; i < _children.size() && _children[i]->_localZOrder < 0; ++i) {
        _children[i]->assignVisitOrder(counter);
    }
    // With the counter at 5 and children at z -1 and 0, both without children, the first child
    // gets 5, this node 6 and the second child 7.
    _visitOrder = counter++;
    for (; i < _children.size(); ++i) {
        _children[i]->assignVisitOrder(counter);
    }
}

}  // namespace engine
