/*
 * Turns a formation fish along its latest step and stores its position as the start of the next
 * one.
 */
#include "fish/FormationFacing.h"

#include <cmath>

#include "fish/Fish.h"

bool faceAlongFormation(Fish* fish) {
    if (!fish) {
        return false;
    }
    const engine::Vec2 last = fish->getLastPosition();
    const engine::Vec2 now = fish->getPosition();
    const bool entered = last != kFormationWaitingPoint;
    if (entered) {
        // Moving left gives rotation 0, moving up 90 and moving right 180.
        const float heading = std::atan2(now.y - last.y, now.x - last.x);
        // 6.2831852: the turn as the formations have always counted it.
        fish->setRotation(static_cast<float>(180 - heading * 360.0 / 6.2831852));
    }
    fish->setLastPosition(now);
    return entered;
}
