/*
 * Passes typed text and editing keys from the platform to the one client that has focus. attach()
 * and detach() move the focus and report changes to the activation hook; without a client,
 * feedText() drops its text and feedKey() returns false.
 */
#include "engine/core/TextInput.h"

#include <utility>

namespace engine {
namespace {

TextInput* g_instance = nullptr;

}  // namespace

TextInput* TextInput::getInstance() {
    if (!g_instance) {
        g_instance = new TextInput;
    }
    return g_instance;
}

void TextInput::destroyInstance() {
    delete g_instance;
    g_instance = nullptr;
}

void TextInput::attach(Client* client) {
    if (client == _client) {
        return;
    }
    bool wasActive = _client != nullptr;
    if (Client* previous = _client) {
        // Cleared first, so a detach() that the client calls from didDetach() does nothing.
        _client = nullptr;
        previous->didDetach();
    }
    _client = client;
    // Moving focus straight from one client to another leaves text entry active, so the hook is
    // not called.
    if (_hook && (_client != nullptr) != wasActive) {
        _hook(_client != nullptr);
    }
}

void TextInput::detach(Client* client) {
    if (!client || client != _client) {
        return;
    }
    _client = nullptr;
    if (_hook) {
        _hook(false);
    }
    client->didDetach();
}

void TextInput::setActivationHook(ActivationHook hook) {
    _hook = std::move(hook);
    // A hook installed late still learns of a client that already has focus.
    if (_hook && _client) {
        _hook(true);
    }
}

void TextInput::setClipboardReader(ClipboardReader reader) {
    _clipboard = std::move(reader);
}

void TextInput::feedText(const std::string& utf8) {
    if (_client && !utf8.empty()) {
        _client->insertText(utf8);
    }
}

bool TextInput::feedKey(Key key) {
    Client* client = _client;
    if (!client) {
        return false;
    }
    switch (key) {
        case Key::Backspace:
            client->deleteBackward();
            break;
        case Key::Enter:
            client->submit();
            // Does nothing if submit() already let go of the focus.
            detach(client);
            break;
        case Key::Paste:
            feedText(_clipboard ? _clipboard() : std::string());
            break;
    }
    return true;
}

}  // namespace engine
