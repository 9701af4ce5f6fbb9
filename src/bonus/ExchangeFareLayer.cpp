/*
 * Builds the exchange dialog from its layout, adds a number box in code and sends the touches of
 * its buttons through buttonClick. Confirming reads the box, checks the form of the number and
 * picks one of two toasts; the amount buttons just move a marker, and confirm does not read which
 * was chosen. A missing layout makes creation fail, while a missing button, marker, box or total
 * label leaves its pointer null and the rest of the dialog working.
 */
#include "bonus/ExchangeFareLayer.h"

#include <algorithm>

#include "data/DisplayText.h"
#include "data/GameData.h"
#include "data/ToUTF8.h"
#include "dialogs/ButtonPress.h"
#include "dialogs/GameToast.h"
#include "dialogs/LayoutNode.h"
#include "engine/base/Color.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/core/KeyCode.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextBMFont.h"

namespace {

constexpr const char* kOwner = "ExchangeFareLayer";

// The number box: its size, place in the layout and fonts (design units).
constexpr float kInputWidth = 310;
constexpr float kInputHeight = 40;
constexpr float kInputX = 520;
constexpr float kInputY = 210;
constexpr const char* kInputBackground = "exchange_phonenum_input_bg.png";
constexpr const char* kPlaceholderFont = "Arial";
constexpr const char* kInputFont = "chinese";
constexpr float kInputFontSize = 25;
// Dark on the light box (the engine's white would not show); the caret takes it too.
constexpr engine::Color3B kInputTextColor{40, 48, 64};

// Display texts, GB2312 like all of the game's own.
// "请输入手机号码" (please enter the mobile number)
constexpr const char* kPlaceholderGbk = "\xC7\xEB\xCA\xE4\xC8\xEB\xCA\xD6\xBB\xFA\xBA\xC5\xC2\xEB";
// "兑换失败，余额不足" (exchange failed, balance insufficient)
constexpr const char* kBalanceInsufficientGbk =
    "\xB6\xD2\xBB\xBB\xCA\xA7\xB0\xDC\xA3\xAC\xD3\xE0\xB6\xEE\xB2\xBB\xD7\xE3";
// "手机号码输入有误" (the mobile number was entered wrongly)
constexpr const char* kWrongNumberGbk =
    "\xCA\xD6\xBB\xFA\xBA\xC5\xC2\xEB\xCA\xE4\xC8\xEB\xD3\xD0\xCE\xF3";

constexpr engine::Color4B kFareCountColor(253, 109, 3, 255);
constexpr int kToastZ = 20;  // over the layout and the number box

}  // namespace

// The layout is loaded only after the base layer's init has succeeded, and both results decide
// what finishCreate returns.
ExchangeFareLayer* ExchangeFareLayer::create() {
    auto* dialog = new ExchangeFareLayer;
    bool ok = dialog->init(kVeilOpacity, true, true) && dialog->initUi();
    return engine::finishCreate(dialog, ok);
}

ExchangeFareLayer* ExchangeFareLayer::showOn(engine::Node* parent) {
    if (!parent) {
        return nullptr;
    }
    ExchangeFareLayer* dialog = create();
    if (dialog) {
        parent->addChild(dialog, kZOrder);
    }
    return dialog;
}

// Defined here, where GameToast is a complete type; the header that holds the RefPtr to it merely
// declares the class.
ExchangeFareLayer::~ExchangeFareLayer() = default;

// Checks the form alone. "1234567890" fails with ten characters, and "+1234567890" has eleven but
// fails on the plus sign. Null and empty text fail too.
bool ExchangeFareLayer::checkPhoneNumOk(const char* text) {
    if (!text) {
        return false;
    }
    const std::string number(text);
    return number.size() == kPhoneNumberLength &&
           std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool ExchangeFareLayer::initUi() {
    engine::Node* root = engine::ui::LayoutLoader::createNode(kLayoutFile);
    if (!root) {
        engine::log("ExchangeFareLayer: no layout from %s; the exchange is not shown", kLayoutFile);
        return false;
    }
    addChild(root);
    // The two settings work together: the keyboard must be enabled for onKeyReleased to be called,
    // and swallowing keeps the keys from what lies under the dialog.
    setSwallowsKeys(true);
    setKeyboardEnabled(true);
    addInput(root);

    auto button = [root](const char* name) {
        return LayoutNode::find<engine::ui::Button>(root, name, kOwner, kLayoutFile);
    };
    _confirm = button("Button_Confirm");
    _close = button("exchange_close");
    _twenty = button("exchange_fare_twenty");
    _fifty = button("exchange_fare_fifty");
    _hundred = button("exchange_fare_hundred");
    _selected = LayoutNode::find<engine::Node>(root, "exchange_fare_selected", kOwner, kLayoutFile);
    for (engine::ui::Button* zoomed : {_confirm, _close}) {
        if (zoomed) {
            zoomed->setPressedActionEnabled(true);
        }
    }
    // One handler serves all five buttons and tells them apart by the sender. The listener holds a
    // plain `this`, so a button must not deliver touches after the dialog is gone.
    for (engine::ui::Button* each : {_confirm, _close, _twenty, _fifty, _hundred}) {
        if (each) {
            each->addTouchEventListener(
                [this](engine::Ref* sender, engine::ui::TouchEventType type) {
                    buttonClick(sender, type);
                });
        }
    }
    showVoucherTotal(root);
    return true;
}

// The box becomes a child of the layout root, so its position is in the root's coordinates. If it
// cannot be made, confirm works with an empty text and reports a wrong number.
void ExchangeFareLayer::addInput(engine::Node* root) {
    _input = engine::ui::EditBox::create(engine::Size(kInputWidth, kInputHeight), kInputBackground,
                                         engine::ui::Widget::TextureResType::PLIST);
    if (!_input) {
        engine::log("ExchangeFareLayer: cannot make the number box; a number cannot be entered");
        return;
    }
    _input->setPlaceholderFont(kPlaceholderFont, kInputFontSize);
    _input->setFont(kInputFont, kInputFontSize);
    _input->setFontColor(kInputTextColor);
    _input->setPosition(kInputX, kInputY);
    _input->setInputMode(engine::ui::EditBox::InputMode::PHONE_NUMBER);
    _input->setPlaceHolder(DisplayText::fromGbk(kPlaceholderGbk, "exchange.placeholder"));
    root->addChild(_input);
}

// The total is read once, when the dialog is built, and capped for display only: 7 shows as "7",
// 25 as "19". The stored total is not changed.
void ExchangeFareLayer::showVoucherTotal(engine::Node* root) {
    _fareCount = LayoutNode::find<engine::ui::TextBMFont>(root, "BitmapFontLabel_fare_count",
                                                          kOwner, kLayoutFile);
    if (!_fareCount) {
        return;
    }
    const int total = GameData::getInstance()->getTariffeCount();
    _fareCount->setString(std::to_string(std::min(total, kMostVouchersShown)));
    _fareCount->setTextColor(kFareCountColor);
}

void ExchangeFareLayer::buttonClick(engine::Ref* sender, engine::ui::TouchEventType type) {
    // This check also protects the comparisons below: a button the layout lacks is nullptr, and a
    // null sender would match it.
    if (!sender) {
        return;
    }
    if (!ButtonPress::acts(type)) {
        return;
    }
    if (sender == _confirm) {
        confirm();
    } else if (sender == _close) {
        closeLayer();
    } else if (sender == _twenty || sender == _fifty || sender == _hundred) {
        if (_selected) {
            // The position is copied without conversion, so the marker and the amount buttons must
            // share a parent, or at least its coordinate space, in the layout.
            _selected->setPosition(static_cast<engine::Node*>(sender)->getPosition());
        }
    }
}

void ExchangeFareLayer::onKeyReleased(engine::KeyCode key) {
    if (key == engine::KeyCode::BACK) {
        closeLayer();
    }
}

// The dialog stays open after either toast, so the player can correct the number and confirm
// again; each confirm replaces the stored text.
void ExchangeFareLayer::confirm() {
    _phoneNum = _input ? _input->getText() : std::string();
    const bool wellFormed = checkPhoneNumOk(_phoneNum.c_str());
    // The number itself stays out of the log.
    engine::log("ExchangeFareLayer: confirm with %s of %zu characters; nothing is exchanged",
                wellFormed ? "a well-formed number" : "a wrong number", _phoneNum.size());
    if (wellFormed) {
        showToast(kBalanceInsufficientGbk, "exchange.balance_short");
    } else {
        showToast(kWrongNumberGbk, "exchange.wrong_number");
    }
}

void ExchangeFareLayer::showToast(const char* gbkText, const char* textKey) {
    // The old toast is removed before _toast is overwritten; afterwards nothing here would point
    // to it, and two toasts could lie on top of each other.
    if (GameToast* shown = getToast()) {
        shown->removeFromParent();
    }
    _toast = GameToast::createExchangeToast(gbkText, textKey);
    if (_toast) {
        addChild(_toast, kToastZ);
    }
}

GameToast* ExchangeFareLayer::getToast() const {
    // The reference keeps the toast object alive after it has removed itself, so a non-null
    // pointer does not mean it is visible. Its parent tells: this dialog while shown, something
    // else or none afterwards.
    return _toast && _toast->getParent() == this ? _toast.get() : nullptr;
}
