#pragma once

// An overlay closed; a positive amount is paid to the player.
class IPopupResult {
public:
    // What reported: 0 a finished catch task, 1 a level-up, 2 coins.
    enum PopupType {
        POPUP_TASK = 0,
        POPUP_LEVEL_UP = 1,
        POPUP_COINS = 2,
    };
    // How it closed; 0 is the accepting close.
    enum PopupResult {
        RESULT_OK = 0,
        RESULT_CANCEL = 1,
    };

    virtual ~IPopupResult() = default;
    virtual void onResult(PopupType type, PopupResult result, int amount) = 0;
};
