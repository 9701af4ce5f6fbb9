/*
 * Makes a group of fish of one kind, settling the kind first because the count is drawn for it. A
 * line follows one leader's path, each follower setting off later; a random group is made without
 * paths and gets them together at the end. A fish that cannot be made leaves the list shorter than
 * the count, or empty.
 */
#include "fish/FishGroup.h"

#include "engine/actions/ActionInterval.h"
#include "engine/core/Director.h"
#include "fish/FishPathFactory.h"

engine::RefVector<Fish>* FishGroup::createFishGroup(IFishSea* layer, FishGroupType type,
                                                    Fish::FishType kind) {
    if (kind == Fish::ANY_KIND) {
        kind = Fish::getRefreshFishType();
    }
    const int count = Fish::getRefreshFishNum(kind);
    if (type == GROUP_LINE) {
        return createFishLineGroup(layer, kind, count);
    }
    return createFishRandGroup(layer, kind, count);
}

engine::RefVector<Fish>* FishGroup::createFishLineGroup(IFishSea* layer, Fish::FishType kind,
                                                        int count) {
    auto* fishes = engine::RefVector<Fish>::create();
    Fish* leader = Fish::createSpecificFish(layer, kind, true, 1.0f);
    if (!leader) {
        return fishes;
    }
    fishes->pushBack(leader);
    const double crossing = leader->getFishFrameSpeedTime();
    const double screenWide = engine::Director::getInstance()->getVisibleSize().width;
    Fish* previous = leader;
    for (int i = 1; i < count; ++i) {
        Fish* follower = Fish::createSpecificFish(layer, kind, false, 1.0f);
        if (!follower) {
            break;
        }
        // The time to swim one and a half times the fish's height.
        const float gap =
            static_cast<float>(crossing * 1.5 * previous->getContentSize().height / screenWide);
        Fish::ActionList* path = Fish::ActionList::create();
        // The wait grows with the place in line: at a 1.5 s gap, 1.5 s, then 3 s.
        path->pushBack(engine::DelayTime::create(i * gap));
        if (Fish::ActionList* leaderPath = leader->getPathActions()) {
            for (engine::FiniteTimeAction* stretch : *leaderPath) {
                // Each follower needs its own copies, since a running stretch keeps hold of its
                // target fish.
                path->pushBack(stretch->clone());
            }
        }
        follower->setPathActions(path);
        // A bezier stretch starts wherever its fish is, so the follower must wait at the leader's
        // place to swim the same curve.
        follower->setPosition(leader->getPosition());
        follower->setFlippedX(leader->isFlippedX());
        fishes->pushBack(follower);
        previous = follower;
    }
    return fishes;
}

engine::RefVector<Fish>* FishGroup::createFishRandGroup(IFishSea* layer, Fish::FishType kind,
                                                        int count) {
    auto* fishes = engine::RefVector<Fish>::create();
    for (int i = 0; i < count; ++i) {
        if (Fish* fish = Fish::createSpecificFish(layer, kind, false, 1.0f)) {
            fishes->pushBack(fish);
        }
    }
    FishPathFactory::generateFishesPath(fishes);
    return fishes;
}
