#pragma once

#include <functional>
#include <string>

#include "dialogs/NamedDialog.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"

namespace engine::ui {
class TextBMFont;
}

// A message box with one confirm button, centred on the design screen. Its text comes in
// the game's GB2312 display encoding and is shown converted. Confirm (on touch ended)
// calls the optional call-backs, then the toast removes itself. Whoever shows it adds it
// to a scene or layer.
class GameToast : public engine::Node, public NamedDialog {
public:
    const char* dialogName() const override { return "GameToast"; }
    using CallBack = std::function<void()>;

    static constexpr const char* kLayoutFile = "ccsResources/GameToast.csb";

    // The toast of the phone-credit exchange: the text and nothing to call back.
    // `textKey`, when given, names the text table's counterpart shown to a player who does
    // not play in Chinese.
    static GameToast* createExchangeToast(const char* gbkText, const char* textKey = nullptr);
    // `confirmed` runs when confirm is pressed, `closed` right after it, as the toast goes;
    // either may be empty. nullptr when the layout cannot be loaded or has no confirm
    // button (such a toast could never be closed); the cause is logged.
    static GameToast* create(const char* gbkText, CallBack confirmed, CallBack closed,
                             const char* textKey = nullptr);

    // Confirm's touch handler: on ENDED only, calls back and removes the toast.
    void onConfirm(engine::Ref* sender, engine::ui::TouchEventType type);

    // The text as shown (UTF-8); empty when the layout has no text label.
    std::string getShownText() const;

private:
    GameToast() = default;

    using engine::Node::init;
    bool init(const char* gbkText, CallBack confirmed, CallBack closed,
              const char* textKey = nullptr);

    CallBack _confirmed;
    CallBack _closed;
    engine::ui::TextBMFont* _text = nullptr;  // a child of the layout, or nullptr
    bool _done = false;                       // confirm has acted
};
