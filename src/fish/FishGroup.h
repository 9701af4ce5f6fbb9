#pragma once

#include "engine/base/RefVector.h"
#include "fish/Fish.h"

class IFishSea;

// Makes the small groups the play scene keeps the sea topped up with: a few fish of one
// kind that swim one behind another on one path, or side by side on related paths. A group
// has no life of its own: it is the list of new fish (made, not yet in the scene) that the
// caller adds to the sea in list order.
class FishGroup {
public:
    enum FishGroupType {
        GROUP_LINE = 0,    // one path, fish one behind another
        GROUP_RANDOM = 1,  // related paths from the group path families
    };

    // ANY_KIND draws the kind; the group's size is drawn for the kind. Any type but
    // GROUP_LINE makes a spread group. An autoreleased list.
    static engine::RefVector<Fish>* createFishGroup(IFishSea* layer, FishGroupType type,
                                                    Fish::FishType kind);
    // The leader gets its own path; each follower a copy of it, started the time it takes
    // to swim one and a half times its height later than the fish before.
    static engine::RefVector<Fish>* createFishLineGroup(IFishSea* layer, Fish::FishType kind,
                                                        int count);
    static engine::RefVector<Fish>* createFishRandGroup(IFishSea* layer, Fish::FishType kind,
                                                        int count);
};
