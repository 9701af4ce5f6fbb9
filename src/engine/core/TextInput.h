#pragma once

#include <functional>
#include <string>

namespace engine {

// Keyboard text entry for edit boxes, kept free of the platform. One client (the edit box
// with focus) receives typed text at a time.
//
// The platform feeds it: while isActive(), every SDL_TEXTINPUT event goes to feedText()
// (UTF-8, as SDL gives it), and Backspace and Enter (Return, keypad Enter) go to feedKey()
// instead of the key dispatcher. The platform also installs an activation hook, which
// TextInput calls with true when a client takes focus and false when the last one lets go;
// the SDL platform calls SDL_StartTextInput / SDL_StopTextInput there.
class TextInput {
public:
    // Whoever takes the typed text.
    class Client {
    public:
        virtual ~Client() = default;
        // Text the player typed, UTF-8; the client filters it.
        virtual void insertText(const std::string& utf8) = 0;
        // Backspace: remove the last character.
        virtual void deleteBackward() = 0;
        // Enter: editing is done (the client is detached right after).
        virtual void submit() {}
        // Focus went elsewhere; called after the client is no longer attached.
        virtual void didDetach() {}
    };

    enum class Key { Backspace, Enter };
    using ActivationHook = std::function<void(bool active)>;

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
    // Typed text; dropped when no client has focus.
    void feedText(const std::string& utf8);
    // A key while text entry is active; true when a client took it.
    bool feedKey(Key key);

private:
    TextInput() = default;

    Client* _client = nullptr;  // not owned; clients detach themselves when they go
    ActivationHook _hook;
};

}  // namespace engine
