/*
 * Builds a one-button message box from a layout file and removes it when the button is pressed.
 * Both factories end in init(), which gives up if the layout or its confirm button is missing,
 * then keeps the call-backs and writes the converted text. onConfirm() acts once: it runs the
 * confirmed call-back, then the closed one, and detaches the toast last.
 */
#include "dialogs/GameToast.h"

#include "data/DisplayText.h"
#include "data/ToUTF8.h"
#include "dialogs/LayoutNode.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextBMFont.h"

namespace {

// Half of a 960 by 540 design screen; the layout's root is placed there.
constexpr float kCentreX = 480;  // design units
constexpr float kCentreY = 270;
constexpr const char* kTextName = "BitmapFontLabel_Toast_text";
constexpr const char* kConfirmName = "Button_confirm";

template <typename T>
T* layoutNode(engine::Node* root, const char* name) {
    return LayoutNode::find<T>(root, name, "GameToast", GameToast::kLayoutFile);
}

}  // namespace

// With both call-backs empty, confirm does nothing but remove the toast.
GameToast* GameToast::createExchangeToast(const char* gbkText, const char* textKey) {
    return create(gbkText, nullptr, nullptr, textKey);
}

GameToast* GameToast::create(const char* gbkText, CallBack confirmed, CallBack closed,
                             const char* textKey) {
    auto* toast = new GameToast;
    return engine::finishCreate(
        toast, toast->init(gbkText, std::move(confirmed), std::move(closed), textKey));
}

bool GameToast::init(const char* gbkText, CallBack confirmed, CallBack closed,
                     const char* textKey) {
    if (!Node::init()) {
        return false;
    }
    engine::Node* root = engine::ui::LayoutLoader::createNode(kLayoutFile);
    if (!root) {
        engine::log("GameToast: no layout from %s; the message is not shown", kLayoutFile);
        return false;
    }
    auto* confirm = layoutNode<engine::ui::Button>(root, kConfirmName);
    // Checked before the toast takes over the call-backs or adds the layout.
    if (!confirm) {
        engine::log(
            "GameToast: without a confirm button the toast could not be closed; it "
            "is not shown");
        return false;
    }
    _confirmed = std::move(confirmed);
    _closed = std::move(closed);
    root->setPosition(kCentreX, kCentreY);
    addChild(root);
    confirm->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::TouchEventType type) { onConfirm(sender, type); });
    _text = layoutNode<engine::ui::TextBMFont>(root, kTextName);
    // Unlike the button, the label is optional: without it the toast shows no message but can
    // still be closed.
    if (_text) {
        // Without a key the text is only converted to UTF-8; with one, DisplayText chooses what to
        // show.
        _text->setString(textKey ? DisplayText::fromGbk(gbkText, textKey)
                                 : ToUTF8::getInstance()->gbkToUtf8(gbkText));
    }
    return true;
}

void GameToast::onConfirm(engine::Ref*, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::ENDED || _done) {
        return;
    }
    // Set before the call-backs, so a press that arrives while they run cannot start them again.
    _done = true;
    // A call-back may drop the last other reference to the toast.
    engine::RefPtr<GameToast> keep(this);
    if (_confirmed) {
        _confirmed();
    }
    if (_closed) {
        _closed();
    }
    removeFromParent();
}

// Reads the label itself, not a stored copy of the message.
std::string GameToast::getShownText() const {
    return _text ? _text->getString() : std::string();
}
