/*
 * Builds an autoreleased whole-number point; (12.9, -3.7) becomes (12, -3).
 */
#include "fish/OPoint.h"

OPoint* OPoint::create(const engine::Vec2& point) {
    auto* made = new OPoint(point);
    made->autorelease();
    return made;
}
