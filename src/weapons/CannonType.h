#pragma once

// The cannon's levels and modes; the same values name the bullet kinds.
enum CannonType {
    CANNON_TYPE_1 = 0,  // the nine normal levels, 0..8
    CANNON_TYPE_2 = 1,
    CANNON_TYPE_3 = 2,
    CANNON_TYPE_4 = 3,
    CANNON_TYPE_5 = 4,
    CANNON_TYPE_6 = 5,
    CANNON_TYPE_7 = 6,
    CANNON_TYPE_8 = 7,
    CANNON_TYPE_9 = 8,
    CANNON_TYPE_BOMB = 9,       // a bullet kind only, never a cannon level
    CANNON_TYPE_SUPER = 10,     // the super cannon's beam
    CANNON_TYPE_RESERVED = 11,  // nothing makes it
    CANNON_TYPE_ENERGY_BALL = 12,
};
