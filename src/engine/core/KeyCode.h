#pragma once

namespace engine {

// Keys the game and the platform react to. Escape and the platform back key both arrive
// as BACK.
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
    OTHER = 1000,
};

}  // namespace engine
