#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/scene/Sprite.h"

class Bullet;
class OPoint;

// One fragment of an energy-ball burst. It spins for a second at the burst, races along a
// straight line of 2000 units that bounces off the screen edges, and then explodes into a
// sure-catch net of its own. 0.5 s after its line the first fragment to get there ends the
// whole burst through the energy ball that burst (its owner), which drops all fragments.
//
// The owner keeps its fragments in its special-animation list; a fragment sits in the
// play scene beside it.
class AnimMine : public engine::Sprite {
public:
    static constexpr float kStartDistance = 60;  // from the burst to where a fragment starts
    static constexpr int kPathLength = 2000;     // units of travel
    static constexpr float kSpinAngle = 1080;    // degrees
    static constexpr float kSpinTime = 1;        // seconds
    static constexpr float kSecondsPerUnit = 0.001f;
    static constexpr float kEndWait = 0.5f;     // seconds after the line
    static constexpr int kExplosionSteps = 10;  // the explosion waits 1/30 s times 1..10

    static AnimMine* create(Bullet* owner);
    bool init(Bullet* owner);

    // Starts the fragment at the burst point, heading at `angle` degrees, counter-clockwise
    // from the +x axis.
    void showLaserAnim(const engine::Vec2& position, float angle);
    // Stops the fragment and takes it off the screen.
    void hide();

    // The energy ball that burst; it outlives its fragments. Not the scene-graph parent.
    Bullet* getOwnerBullet() const { return _owner; }
    void setOwnerBullet(Bullet* owner) { _owner = owner; }
    // The corners of the fragment's line after its start; none once it has ended.
    engine::RefVector<OPoint>* getPath() const { return _path.get(); }

    // Where a fragment heading at `angle` starts for a burst at `burst`: 60 units out, kept
    // on the visible screen.
    static engine::Vec2 getStartPoint(const engine::Vec2& burst, float angle,
                                      const engine::Size& visible);

private:
    AnimMine() = default;
    ~AnimMine() override;

    void startExplosionTimer();
    // The fragment turns into a net where it is.
    void explode(float dt);
    // 0.5 s after the line: the burst is over.
    void animEnd();

    Bullet* _owner = nullptr;
    engine::RefPtr<engine::RefVector<OPoint>> _path;
};
