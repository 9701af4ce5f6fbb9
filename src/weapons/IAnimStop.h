#pragma once

// Told when an animation ended.
class IAnimStop {
public:
    // 0 the bait faded, 2 an energy-ball burst ended.
    enum AnimType {
        ANIM_BAIT = 0,
        ANIM_ENERGY_BURST = 2,
    };

    virtual ~IAnimStop() = default;
    virtual void animStop(AnimType type) = 0;
};
