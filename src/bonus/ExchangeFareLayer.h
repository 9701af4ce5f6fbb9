#pragma once

#include <string>

#include "dialogs/NamedDialog.h"
#include "dialogs/StudioBaseLayer.h"
#include "engine/base/RefPtr.h"

class GameToast;

namespace engine::ui {
class Button;
class EditBox;
class TextBMFont;
}  // namespace engine::ui

// The phone-credit exchange: the player types a mobile number, picks an amount of credit
// (20, 50 or 100) and confirms, beside the voucher total they hold. Nothing is ever
// exchanged: a well-formed number is told that the balance is too low, any other that the
// number is wrong, in a toast over the dialog. It drops in over a light veil and takes every
// touch and every key while open; close and the back key remove it at once, and nothing
// under it. Whoever opens it adds it (showOn adds it where the game shows it).
class ExchangeFareLayer : public StudioBaseLayer, public NamedDialog {
public:
    const char* dialogName() const override { return "ExchangeFareLayer"; }

    static constexpr const char* kLayoutFile = "ccsResources/ExchangeFareLayer.csb";
    static constexpr int kVeilOpacity = 20;
    static constexpr int kZOrder = 10;  // over the play scene's or the lottery wheel's nodes
    // The voucher total shown; a larger one shows as this.
    static constexpr int kMostVouchersShown = 19;
    // The characters of a well-formed mobile number, all digits.
    static constexpr size_t kPhoneNumberLength = 11;

    // The dialog, initialised; nullptr when its layout cannot be loaded (logged).
    static ExchangeFareLayer* create();
    // A new dialog added to `parent` at kZOrder; nullptr when there is no parent or no
    // dialog.
    static ExchangeFareLayer* showOn(engine::Node* parent);

    // True exactly for kPhoneNumberLength characters, each a digit 0 to 9.
    static bool checkPhoneNumOk(const char* text);

    // Every button's touch handler; acts on ENDED only.
    void buttonClick(engine::Ref* sender, engine::ui::TouchEventType type);
    // Keys stop here; the back key also closes the dialog at once.
    void onKeyReleased(engine::KeyCode key) override;

    engine::ui::EditBox* getInput() const { return _input; }
    // The text read from the box by the last confirm.
    const std::string& getPhoneNum() const { return _phoneNum; }
    // The toast of the last confirm while it is shown, else nullptr.
    GameToast* getToast() const;

private:
    ExchangeFareLayer() = default;
    ~ExchangeFareLayer() override;

    bool initUi();
    void addInput(engine::Node* root);
    void showVoucherTotal(engine::Node* root);
    void confirm();
    // Shows `gbkText` in a toast over the dialog, in place of the one shown before.
    // The toast of `gbkText`, or of the text table's `textKey` for a player not in Chinese.
    void showToast(const char* gbkText, const char* textKey);

    engine::ui::EditBox* _input = nullptr;  // children of the layout, or nullptr
    engine::ui::Button* _confirm = nullptr;
    engine::ui::Button* _twenty = nullptr;
    engine::ui::Button* _fifty = nullptr;
    engine::ui::Button* _hundred = nullptr;
    engine::Node* _selected = nullptr;
    engine::ui::TextBMFont* _fareCount = nullptr;
    engine::ui::Button* _close = nullptr;
    engine::RefPtr<GameToast> _toast;  // the last one; it removes itself when confirmed
    std::string _phoneNum;             // kept in memory only, never logged or stored
};
