#pragma once

#include <vector>

#include "engine/base/RefPtr.h"

namespace engine {
class EventListenerKeyboard;
class Node;
enum class KeyCode;
namespace ui {
class Scale9Sprite;
class Widget;
}  // namespace ui
}  // namespace engine

// Moves through the top-most dialog's controls without a mouse: the controller's d-pad or
// the arrow keys move a focus ring from control to control (to the nearest one in that
// direction), A or Enter presses the one in focus (a tap on it), B presses the dialog's
// close, back, continue or resume button; left and right move a slider in focus. The first
// key in a dialog only shows the focus, on its continue or resume button if it has one (so a
// stray A never quits), else on its first control that is not a way out. The
// controls are the dialog's visible, enabled buttons, switches and sliders. The ring shows
// only once a player navigates, so a mouse player never sees it.
//
// One listener asked before every node (the application installs it); it takes those keys
// only while a named dialog with controls is on screen, so the play scene gets them
// otherwise (A fires there, B uses a prop). It holds the dialog and the control in focus
// until reset(), which its owner calls before the scenes go.
class DialogNavigator {
public:
    DialogNavigator();
    ~DialogNavigator();
    DialogNavigator(const DialogNavigator&) = delete;
    DialogNavigator& operator=(const DialogNavigator&) = delete;

    // Adds the navigator's key listener to the Director's dispatcher.
    void install();

    // A key press; true when a dialog took it.
    bool handleKey(engine::KeyCode key);
    // The control in focus, or nullptr.
    engine::ui::Widget* getFocus() const { return _focus.get(); }
    // The dialog the focus is in, or nullptr.
    engine::Node* getDialog() const { return _dialog.get(); }
    // Drops the focus (tests; a scene that ends).
    void reset();

    // True for the keys the navigator moves and presses with.
    static bool isNavigationKey(engine::KeyCode key);

private:
    // The top-most running named dialog with a control, or nullptr.
    engine::Node* frontDialog() const;
    // Where the focus starts in a dialog's controls (not empty).
    static engine::ui::Widget* firstFocus(const std::vector<engine::ui::Widget*>& controls);
    void focusOn(engine::ui::Widget* widget);
    void move(float dx, float dy);
    void press(engine::ui::Widget* widget);
    void cancel();
    void placeRing();

    engine::RefPtr<engine::Node> _dialog;
    engine::RefPtr<engine::ui::Widget> _focus;
    engine::ui::Scale9Sprite* _ring = nullptr;  // a child of the dialog
    engine::RefPtr<engine::EventListenerKeyboard> _listener;
};
