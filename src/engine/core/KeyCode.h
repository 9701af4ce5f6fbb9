#pragma once

namespace engine {

// Keys the game and the platform react to. Escape, the platform back key and a game
// controller's Back button all arrive as BACK; the other controller buttons have codes of
// their own (PAD_*), so that the play scene and the dialogs can tell them from the keyboard.
enum class KeyCode {
    NONE = 0,
    BACK = 6,
    ENTER = 35,
    SPACE = 59,
    BACKSPACE = 7,
    DELETE = 24,
    LEFT = 26,
    RIGHT = 27,
    UP = 28,
    DOWN = 29,
    F1 = 47,
    F11 = 57,
    F12 = 58,
    M = 136,
    P = 139,
    OTHER = 1000,
    // game-controller buttons (the triggers count as buttons when pulled past half-way)
    PAD_A = 2000,
    PAD_B = 2001,
    PAD_X = 2002,
    PAD_Y = 2003,
    PAD_LEFT_SHOULDER = 2004,
    PAD_RIGHT_SHOULDER = 2005,
    PAD_LEFT_TRIGGER = 2006,
    PAD_RIGHT_TRIGGER = 2007,
    PAD_START = 2008,
    PAD_UP = 2009,
    PAD_DOWN = 2010,
    PAD_LEFT = 2011,
    PAD_RIGHT = 2012,
};

}  // namespace engine
