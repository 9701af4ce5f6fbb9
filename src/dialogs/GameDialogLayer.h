#pragma once

#include <functional>
#include <string>

#include "dialogs/NamedDialog.h"
#include "dialogs/StudioBaseLayer.h"

namespace engine::ui {
class Button;
class TextBMFont;
}  // namespace engine::ui

// A message dialog on the dialog base: it drops in over a light veil, takes every touch and
// every key, shows one line of text and closes at once on any of its three buttons, telling its
// call-back which kind was pressed. The caller adds it; it removes itself.
class GameDialogLayer : public StudioBaseLayer, public NamedDialog {
public:
    const char* dialogName() const override { return "GameDialogLayer"; }
    // The forms of the dialog; only the message form is built.
    enum DIALOG_TYPE { DIALOG_MESSAGE = 0 };
    // What the call-back receives.
    static constexpr int kResultClosed = 0;     // the close button
    static constexpr int kResultConfirmed = 1;  // the sure or the confirm button

    static constexpr int kVeilOpacity = 20;
    static constexpr const char* kLayoutFile = "ccsResources/GameDialog.csb";
    static constexpr const char* kFramesFile = "image/payDialog.plist";

    using CallBack = std::function<void(int result)>;

    // The dialog of `type`, initialised, or nullptr (an unknown type, or a layout that
    // cannot be loaded or has no button to close it; the cause is logged). The title is
    // kept in the layout's hidden title label; `text` is shown. `callBack` may be empty.
    static GameDialogLayer* create(int type, const std::string& title, const std::string& text,
                                   CallBack callBack);

    // The buttons' touch handler: on ENDED only, calls back with the button's result
    // and removes the dialog at once.
    void onButton(engine::Ref* sender, engine::ui::TouchEventType type);

    int getType() const { return _type; }
    const std::string& getTitle() const { return _title; }
    const std::string& getText() const { return _text; }

private:
    GameDialogLayer() = default;

    bool init(int type, const std::string& title, const std::string& text, CallBack callBack);
    // Loads and adds the layout; false when there is none or no button in it.
    bool loadLayout();
    // Hides the pictures the message form does not use and writes the texts.
    void fillMessage(engine::Node* root);

    int _type = DIALOG_MESSAGE;
    std::string _title;
    std::string _text;
    CallBack _callBack;
    engine::ui::Button* _close = nullptr;  // children of the layout, or nullptr
    engine::ui::Button* _sure = nullptr;
    engine::ui::Button* _confirm = nullptr;
    bool _answered = false;  // a button has acted; the call-back runs once
};
