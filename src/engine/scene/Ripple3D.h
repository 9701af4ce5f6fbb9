#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Geometry.h"

namespace engine {

class NodeGrid;

// Ripples spreading from a centre over a grid node's picture, as if the picture were a
// water surface seen from above through a perspective camera. A vertex at distance r < radius
// from the centre rises to
//     z = sin(t * pi * 2 * waves + r * 0.1) * amplitude * amplitudeRate * ((radius - r) / radius)^2
// (t the fraction of the duration), which the camera shows as a shift towards or away from
// the middle of the screen: (p - middle) * z / (eye - z), with the eye at visible height /
// 1.1566 (a 60 degree field of view). Vertices at or beyond the radius stay where they are.
// The waves go round `waves` times in the duration, so RepeatForever runs it seamlessly.
//
// Runs on a NodeGrid (on anything else it logs once and does nothing); it gives the grid
// its size when it starts. The centre is in the grid node's space.
class Ripple3D : public ActionInterval {
public:
    // gridSize: tiles across and up, e.g. (16, 12).
    static Ripple3D* create(float duration, const Size& gridSize, const Vec2& position,
                            float radius, unsigned int waves, float amplitude);
    bool initWithDuration(float duration, const Size& gridSize, const Vec2& position, float radius,
                          unsigned int waves, float amplitude);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ripple3D* clone() const override;
    Ripple3D* reverse() const override;

    const Vec2& getPosition() const { return _position; }
    void setPosition(const Vec2& position) { _position = position; }
    float getAmplitude() const { return _amplitude; }
    void setAmplitude(float amplitude) { _amplitude = amplitude; }
    // Scales the amplitude (0..1); an ease of the ripple's strength.
    float getAmplitudeRate() const { return _amplitudeRate; }
    void setAmplitudeRate(float rate) { _amplitudeRate = rate; }

    // The height of the surface at distance r from the centre at fraction t; 0 at or past
    // the radius.
    float heightAt(float r, float t) const;

protected:
    Ripple3D() = default;

private:
    NodeGrid* grid() const;

    int _columns = 0;
    int _rows = 0;
    Vec2 _position;
    float _radius = 0;
    unsigned int _waves = 0;
    float _amplitude = 0;
    float _amplitudeRate = 1;
};

}  // namespace engine
