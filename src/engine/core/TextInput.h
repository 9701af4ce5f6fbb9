#pragma once

#include <functional>
#include <string>

namespace engine {

// Keyboard text entry for edit boxes, kept free of the platform. One client (the edit box
// with focus) receives typed text at a time.
//
// The platform feeds it: while isActive(), every SDL_TEXTINPUT event goes to feedText()
// (UTF-8, as SDL gives it), and Backspace, Enter (Return, keypad Enter) and paste (Ctrl+V,
// Shift+Insert) go to feedKey() instead of the key dispatcher. The platform also installs
// an activation hook, which TextInput calls with true when a client takes focus and false
// when the last one lets go (the SDL platform calls SDL_StartTextInput / SDL_StopTextInput
// there), and a clipboard reader, which a paste reads the system clipboard through.
class TextInput {
public:
    // Whoever takes the typed text.
    class Client {
    public:
        virtual ~Client() = default;
        // Text the player typed or pasted, UTF-8; the client filters it.
        virtual void insertText(const std::string& utf8) = 0;
        // Backspace: remove the last character.
        virtual void deleteBackward() = 0;
        // Enter: editing is done (the client is detached right after).
        virtual void submit() {}
        // Focus went elsewhere; called after the client is no longer attached.
        virtual void didDetach() {}
    };

    enum class Key { Backspace, Enter, Paste };
    using ActivationHook = std::function<void(bool active)>;
    // The clipboard's text, UTF-8; empty when there is none.
    using ClipboardReader = std::function<std::string()>;

    static TextInput* getInstance();
    static void destroyInstance();

    // --- engine side ---
    // Gives focus to a client; the one before it is detached first.
    void attach(Client* client);
    // Takes focus from the client if it has it; nothing otherwise.
    void detach(Client* client);
    Client* getClient() const { return _client; }
    bool isActive() const { return _client != nullptr; }

    // --- platform side ---
    void setActivationHook(ActivationHook hook);
    // Without a reader, a paste finds the clipboard empty.
    void setClipboardReader(ClipboardReader reader);
    // Typed text; dropped when no client has focus.
    void feedText(const std::string& utf8);
    // A key while text entry is active; true when a client took it. Paste hands the
    // clipboard's text to the client as if typed at once, so the client's filter applies.
    bool feedKey(Key key);

private:
    TextInput() = default;

    Client* _client = nullptr;  // not owned; clients detach themselves when they go
    ActivationHook _hook;
    ClipboardReader _clipboard;
};

}  // namespace engine
