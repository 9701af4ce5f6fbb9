#pragma once

#include "engine/base/RefPtr.h"
#include "fish/Fish.h"

// A bare fish of one kind: no layer, no frames, no path. Enough for what a fish's kind and
// its path actions do.
class TestFish : public Fish {
public:
    // Owned by the returned pointer.
    static engine::RefPtr<TestFish> make(FishType kind) {
        auto* fish = new TestFish(kind);
        fish->init();
        engine::RefPtr<TestFish> kept(fish);
        fish->release();
        return kept;
    }

private:
    explicit TestFish(FishType kind) : Fish(kind) {}
};
