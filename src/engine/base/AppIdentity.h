#pragma once

#include <string>

namespace engine {

// The names of the program the engine runs for. The engine names no product of its own:
// the program sets these once at start-up, before it opens the settings store, loads a
// layout or starts the platform. What is left empty falls back as each field says.
struct AppIdentity {
    // The user's data folder: $XDG_DATA_HOME (else ~/.local/share) /<organization>/
    // <application> on Linux, SDL's pref path of the two elsewhere. Without an application
    // there is none, and the settings store keeps to memory unless it is given a folder.
    std::string organization;
    std::string application;
    // The settings store's file in the data folder.
    std::string storeFileName = "settings.sqlite";
    // The environment variable that may name the data folder; "" for none.
    std::string dataDirVariable;
    // F12's screenshots are "<prefix><local time>.png".
    std::string screenshotPrefix = "screenshot-";
    // What the "format" of every layout file must say; "" accepts any text there.
    std::string layoutFormat;

    // Replaces the identity; the engine reads it whenever it needs a name.
    static void set(const AppIdentity& identity);
    static const AppIdentity& get();
};

}  // namespace engine
