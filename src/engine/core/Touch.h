#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

// One finger (or the mouse) on the screen, in design coordinates. A secondary touch is a
// click of the mouse's other (right) button: it begins and ends at once, and only listeners
// that look for it act on it (widgets ignore it; a modal dialog still takes it).
class Touch : public Ref {
public:
    static Touch* create(int id, const Vec2& location, bool secondary = false);

    int getId() const { return _id; }
    const Vec2& getLocation() const { return _location; }
    const Vec2& getPreviousLocation() const { return _previous; }
    const Vec2& getStartLocation() const { return _start; }
    Vec2 getDelta() const { return _location - _previous; }
    // Moves the touch; the old place becomes the previous location.
    void moveTo(const Vec2& location);
    bool isSecondary() const { return _secondary; }

private:
    Touch() = default;
    int _id = 0;
    Vec2 _location;
    Vec2 _previous;
    Vec2 _start;
    bool _secondary = false;
};

}  // namespace engine
