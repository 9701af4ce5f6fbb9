#pragma once

#include <string>

// The game's interface to the services of the host it runs in: vibration, short messages,
// closing the program, account sign-in. Every operation does nothing here; a platform's
// implementation overrides the ones its host offers.
class IThirdParty {
public:
    virtual ~IThirdParty() = default;

    virtual void updateCheck() {}
    // Starts the host's services.
    virtual void initSdk() {}
    virtual void login() {}
    virtual void loginCallback(const std::string& /*text*/) {}
    virtual void logout() {}
    virtual void logoutCallback() {}
    // Closes the program.
    virtual void exitGame() {}
    // A short message on screen.
    virtual void showToast(const std::string& /*text*/) {}
    virtual void showVibrate(int /*milliseconds*/) {}
};
