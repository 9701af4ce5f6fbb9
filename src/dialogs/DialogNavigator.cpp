#include "dialogs/DialogNavigator.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/NamedDialog.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/core/KeyCode.h"
#include "engine/core/TextInput.h"
#include "engine/core/Touch.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Slider.h"

using engine::KeyCode;
using engine::Vec2;

namespace {

// Asked before every node and before the sound key's listener.
constexpr int kPriority = -2;
constexpr const char* kRingFrame = "focus_ring.png";
constexpr float kRingMargin = 14;  // design units around the control
constexpr int kRingZ = 10000;
constexpr const char* kRingTimer = "DialogNavigator::ring";
// Buttons B presses, by a part of their name, in this order; the first two are ways out
// that the focus does not start on.
constexpr const char* kCancelNames[] = {"close", "back", "continue", "resume"};
constexpr int kWayOutNames = 2;

bool isShown(const engine::Node* node) {
    for (const engine::Node* n = node; n; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    return node->isRunning() && !node->isPaused();
}

bool isControl(const engine::Node* node) {
    auto* widget = dynamic_cast<const engine::ui::Widget*>(node);
    if (!widget || !widget->isTouchEnabled() || !widget->isEnabled() || !isShown(widget)) {
        return false;
    }
    return dynamic_cast<const engine::ui::Button*>(widget) ||
           dynamic_cast<const engine::ui::CheckBox*>(widget) ||
           dynamic_cast<const engine::ui::Slider*>(widget);
}

// The controls below `node`, not looking into other named dialogs (they are their own).
void collectControls(engine::Node* node, std::vector<engine::ui::Widget*>& out, bool top) {
    if (!top && dynamic_cast<NamedDialog*>(node)) {
        return;
    }
    if (isControl(node)) {
        out.push_back(static_cast<engine::ui::Widget*>(node));
    }
    for (engine::Node* child : node->getChildren()) {
        collectControls(child, out, false);
    }
}

std::vector<engine::ui::Widget*> controlsOf(engine::Node* dialog) {
    std::vector<engine::ui::Widget*> out;
    if (dialog) {
        collectControls(dialog, out, true);
    }
    return out;
}

// A control's middle in world space.
Vec2 middleOf(const engine::ui::Widget* widget) {
    engine::Size size = widget->getContentSize();
    return widget->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
}

std::string lowered(const std::string& text) {
    std::string out = text;
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// True when the name holds one of the first `count` cancel names.
bool isCancelName(const std::string& name, int count = std::size(kCancelNames)) {
    std::string low = lowered(name);
    for (int i = 0; i < count; ++i) {
        if (low.find(kCancelNames[i]) != std::string::npos) {
            return true;
        }
    }
    return false;
}

void collectDialogs(engine::Node* node, std::vector<std::pair<int, engine::Node*>>& out) {
    if (dynamic_cast<NamedDialog*>(node) && isShown(node)) {
        out.emplace_back(node->getVisitOrder(), node);
    }
    for (engine::Node* child : node->getChildren()) {
        collectDialogs(child, out);
    }
}

}  // namespace

DialogNavigator::DialogNavigator() = default;

DialogNavigator::~DialogNavigator() {
    reset();
    if (_listener && _listener->isRegistered()) {
        if (engine::Director* director = engine::Director::existingInstance()) {
            director->getEventDispatcher()->removeEventListener(_listener.get());
        }
    }
}

void DialogNavigator::install() {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    reset();
    if (_listener && _listener->isRegistered()) {
        dispatcher->removeEventListener(_listener.get());
    }
    _listener = engine::EventListenerKeyboard::create();
    engine::EventListenerKeyboard* listener = _listener.get();
    listener->onKeyPressed = [this, listener](KeyCode key) {
        // A key a dialog took goes no further; any other goes on to the scene.
        listener->setSwallowKeys(handleKey(key));
    };
    listener->onKeyReleased = [this, listener](KeyCode key) {
        listener->setSwallowKeys(isNavigationKey(key) && frontDialog() != nullptr);
    };
    dispatcher->addEventListenerWithFixedPriority(listener, kPriority);
}

bool DialogNavigator::isNavigationKey(KeyCode key) {
    switch (key) {
        case KeyCode::UP:
        case KeyCode::PAD_UP:
        case KeyCode::DOWN:
        case KeyCode::PAD_DOWN:
        case KeyCode::LEFT:
        case KeyCode::PAD_LEFT:
        case KeyCode::RIGHT:
        case KeyCode::PAD_RIGHT:
        case KeyCode::ENTER:
        case KeyCode::PAD_A:
        case KeyCode::PAD_B:
            return true;
        default:
            return false;
    }
}

void DialogNavigator::reset() {
    if (_ring) {
        _ring->removeFromParent();
        _ring = nullptr;
    }
    _focus = nullptr;
    _dialog = nullptr;
}

engine::Node* DialogNavigator::frontDialog() const {
    engine::Director* director = engine::Director::existingInstance();
    engine::Scene* scene = director ? director->getRunningScene() : nullptr;
    if (!scene) {
        return nullptr;
    }
    int counter = 0;
    scene->assignVisitOrder(counter);
    std::vector<std::pair<int, engine::Node*>> dialogs;
    collectDialogs(scene, dialogs);
    std::sort(dialogs.begin(), dialogs.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    // The top-most one with a control: hints and awards without buttons are passed over.
    for (auto& [order, dialog] : dialogs) {
        if (!controlsOf(dialog).empty()) {
            return dialog;
        }
    }
    return nullptr;
}

bool DialogNavigator::handleKey(KeyCode key) {
    float dx = 0, dy = 0;
    bool confirm = false, back = false;
    switch (key) {
        case KeyCode::UP:
        case KeyCode::PAD_UP:
            dy = 1;
            break;
        case KeyCode::DOWN:
        case KeyCode::PAD_DOWN:
            dy = -1;
            break;
        case KeyCode::LEFT:
        case KeyCode::PAD_LEFT:
            dx = -1;
            break;
        case KeyCode::RIGHT:
        case KeyCode::PAD_RIGHT:
            dx = 1;
            break;
        case KeyCode::ENTER:
        case KeyCode::PAD_A:
            confirm = true;
            break;
        case KeyCode::PAD_B:
            back = true;
            break;
        default:
            return false;
    }
    // Typing in a text box keeps its keys.
    if (engine::TextInput::getInstance()->isActive()) {
        return false;
    }
    engine::Node* dialog = frontDialog();
    if (!dialog) {
        reset();
        return false;
    }
    if (dialog != _dialog.get()) {
        reset();
        _dialog = dialog;
    }
    std::vector<engine::ui::Widget*> controls = controlsOf(dialog);
    bool focusGone =
        !_focus || std::find(controls.begin(), controls.end(), _focus.get()) == controls.end();
    if (back) {
        cancel();
        return true;
    }
    if (focusGone) {
        // The first key only shows where the focus is: a press never comes unseen.
        focusOn(firstFocus(controls));
        return true;
    }
    if (confirm) {
        press(_focus.get());
        return true;
    }
    auto* slider = dynamic_cast<engine::ui::Slider*>(_focus.get());
    if (slider && dx != 0) {
        slider->changePercentBy(dx * 5);
        return true;
    }
    move(dx, dy);
    return true;
}

engine::ui::Widget* DialogNavigator::firstFocus(const std::vector<engine::ui::Widget*>& controls) {
    // Going on is the safe choice (a quit dialog's continue, the pause screen's resume) ...
    for (const char* safe : {"continue", "resume"}) {
        for (engine::ui::Widget* w : controls) {
            if (lowered(w->getName()).find(safe) != std::string::npos) {
                return w;
            }
        }
    }
    // ... else the first control in reading order that is not a way out.
    std::vector<engine::ui::Widget*> order = controls;
    std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) {
        Vec2 pa = middleOf(a), pb = middleOf(b);
        return std::fabs(pa.y - pb.y) > 8 ? pa.y > pb.y : pa.x < pb.x;
    });
    auto first = std::find_if(order.begin(), order.end(),
                              [](auto* w) { return !isCancelName(w->getName(), kWayOutNames); });
    return first != order.end() ? *first : order.front();
}

void DialogNavigator::move(float dx, float dy) {
    std::vector<engine::ui::Widget*> controls = controlsOf(_dialog.get());
    Vec2 from = middleOf(_focus.get());
    engine::ui::Widget* best = nullptr;
    float bestScore = 0;
    for (engine::ui::Widget* w : controls) {
        if (w == _focus.get()) {
            continue;
        }
        Vec2 d = middleOf(w) - from;
        float along = d.x * dx + d.y * dy;
        float across = std::fabs(d.x * dy - d.y * dx);
        // Ahead of the focus, within a cone of about 63 degrees each side.
        if (along <= 1 || across > along * 2) {
            continue;
        }
        float score = along + across * 2;
        if (!best || score < bestScore) {
            best = w;
            bestScore = score;
        }
    }
    if (best) {
        focusOn(best);
    }
}

void DialogNavigator::press(engine::ui::Widget* widget) {
    if (!widget) {
        return;
    }
    // A tap in the middle of it, as a finger would: its sound and its action.
    engine::RefPtr<engine::ui::Widget> keep(widget);
    engine::RefPtr<engine::Touch> touch(engine::Touch::create(0, middleOf(widget)));
    if (widget->onTouchBegan(touch.get())) {
        widget->onTouchEnded(touch.get());
    }
    // The press may have closed the dialog, or changed what is shown.
    if (_dialog && !_dialog->isRunning()) {
        reset();
    }
}

void DialogNavigator::cancel() {
    std::vector<engine::ui::Widget*> controls = controlsOf(_dialog.get());
    for (const char* part : kCancelNames) {
        for (engine::ui::Widget* w : controls) {
            if (lowered(w->getName()).find(part) != std::string::npos) {
                press(w);
                return;
            }
        }
    }
}

void DialogNavigator::focusOn(engine::ui::Widget* widget) {
    _focus = widget;
    if (!_ring) {
        _ring = engine::ui::Scale9Sprite::create(kRingFrame);
        if (!_ring) {
            return;  // the focus still works; the frame's absence was logged
        }
        _ring->setScale9Enabled(true);
        _ring->setCapInsets(engine::Rect(20, 20, 24, 24));
        _ring->setAnchorPoint(Vec2::kAnchorMiddle);
        _dialog->addChild(_ring, kRingZ);
        // The dialog may move (a drop-in): the ring keeps to the control.
        _ring->schedule([this](float) { placeRing(); }, 0, kRingTimer);
    }
    placeRing();
}

void DialogNavigator::placeRing() {
    if (!_ring || !_focus || !_dialog) {
        return;
    }
    if (!_focus->isRunning()) {
        _ring->setVisible(false);
        return;
    }
    engine::Size size = _focus->getContentSize();
    Vec2 low = _dialog->convertToNodeSpace(_focus->convertToWorldSpace(Vec2::kZero));
    Vec2 high =
        _dialog->convertToNodeSpace(_focus->convertToWorldSpace(Vec2(size.width, size.height)));
    _ring->setVisible(isShown(_focus.get()));
    _ring->setPosition((low + high) * 0.5f);
    _ring->setContentSize(engine::Size(std::fabs(high.x - low.x) + 2 * kRingMargin,
                                       std::fabs(high.y - low.y) + 2 * kRingMargin));
}
