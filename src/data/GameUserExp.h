#pragma once

#include "engine/base/Ref.h"

// One row of the level table: the level it belongs to and its experience amount. The
// player record owns the 98 rows and points at the one whose amount is the threshold of
// the current level.
class GameUserExp : public engine::Ref {
public:
    // An autoreleased row.
    static GameUserExp* create(int level, int exp);

    int getLevel() const { return _level; }
    int getExp() const { return _exp; }

private:
    GameUserExp(int level, int exp) : _level(level), _exp(exp) {}

    int _level;
    int _exp;  // experience points
};
