/*
 * Bends a grid's picture into moving rings by rewriting its vertices on every update. Starting the
 * action sizes the grid; each update then takes a vertex's resting place, asks heightAt for the
 * surface height there and turns that height into a shift as seen from an eye above the middle of
 * the screen. No positions are carried from one update to the next, so with the same settings and
 * grid a given t gives the same picture.
 */
#include "engine/scene/Ripple3D.h"

#include <cmath>

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/NodeGrid.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;
// The eye's distance over the screen for a 60 degree field of view: height / (2 tan 30°).
constexpr float kEyeDistancePerHeight = 1 / 1.1566f;

}  // namespace

Ripple3D* Ripple3D::create(float duration, const Size& gridSize, const Vec2& position, float radius,
                           unsigned int waves, float amplitude) {
    auto* action = new Ripple3D;
    return finishCreate(
        action, action->initWithDuration(duration, gridSize, position, radius, waves, amplitude));
}

bool Ripple3D::initWithDuration(float duration, const Size& gridSize, const Vec2& position,
                                float radius, unsigned int waves, float amplitude) {
    // Sizes are cut to whole tiles below, so 16.9 gives 16 and anything under 1 would give none.
    if (gridSize.width < 1 || gridSize.height < 1) {
        log("Ripple3D: a grid of %g x %g tiles has no tiles; the ripple is not made",
            static_cast<double>(gridSize.width), static_cast<double>(gridSize.height));
        return false;
    }
    _columns = static_cast<int>(gridSize.width);
    _rows = static_cast<int>(gridSize.height);
    _position = position;
    _radius = radius;
    _waves = waves;
    _amplitude = amplitude;
    return ActionInterval::initWithDuration(duration);
}

NodeGrid* Ripple3D::grid() const {
    return dynamic_cast<NodeGrid*>(_target);
}

void Ripple3D::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (NodeGrid* g = grid()) {
        g->setGridSize(_columns, _rows);  // keeps the vertices when the size is the same
    } else if (target) {
        static bool reported = false;
        if (!reported) {
            reported = true;
            log("Ripple3D: runs on a NodeGrid only; the ripple on \"%s\" does nothing",
                target->getName().c_str());
        }
    }
}

float Ripple3D::heightAt(float r, float t) const {
    if (r >= _radius || _radius <= 0) {
        return 0;
    }
    // Squared below, so the rings flatten smoothly towards the edge: with radius 200 and r 100 the
    // falloff is 0.5, and an amplitude of 40 at rate 1 gives at most 10.
    float falloff = (_radius - r) / _radius;
    return std::sin(t * kPi * 2 * static_cast<float>(_waves) + r * 0.1f) * _amplitude *
           _amplitudeRate * falloff * falloff;
}

void Ripple3D::update(float t) {
    NodeGrid* g = grid();
    if (!g || !g->hasGrid()) {
        return;
    }
    Director* director = Director::getInstance();
    Size visible = director->getVisibleSize();
    float eye = visible.height * kEyeDistancePerHeight;
    // The middle of the screen, where the camera looks, in the grid node's space.
    Vec2 middle = g->convertToNodeSpace(Vec2(visible.width / 2, visible.height / 2));
    // A row of n tiles has n + 1 vertices, hence <=: 16 x 12 tiles have 17 x 13 vertices.
    for (int y = 0; y <= g->getGridRows(); ++y) {
        for (int x = 0; x <= g->getGridColumns(); ++x) {
            // Starting from the resting place keeps the shifts from piling up over updates.
            Vec2 original = g->getOriginalVertex(x, y);
            float z = heightAt(original.distance(_position), t);
            Vec2 shown = original;
            // A height close to the eye would make the divisor tiny or zero, so such a vertex
            // stays unshifted. With a visible height of 640 the eye is at about 553, and z = 50
            // moves a vertex 100 units from the middle out by about 9.9.
            if (z != 0 && eye - z > 1) {
                shown += (original - middle) * (z / (eye - z));
            }
            g->setVertex(x, y, shown);
        }
    }
}

Ripple3D* Ripple3D::clone() const {
    Ripple3D* copy =
        Ripple3D::create(_duration, Size(static_cast<float>(_columns), static_cast<float>(_rows)),
                         _position, _radius, _waves, _amplitude);
    if (copy) {
        copy->setAmplitudeRate(_amplitudeRate);
    }
    return copy;
}

Ripple3D* Ripple3D::reverse() const {
    return noReverse("Ripple3D");
}

}  // namespace engine
