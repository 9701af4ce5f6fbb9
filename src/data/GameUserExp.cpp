/*
 * Allocates a level row and marks it for autorelease before returning it.
 */
#include "data/GameUserExp.h"

GameUserExp* GameUserExp::create(int level, int exp) {
    auto* row = new GameUserExp(level, exp);
    row->autorelease();
    return row;
}
