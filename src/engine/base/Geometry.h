/*
 * Value types for 2D layout: points and vectors, sizes and axis-aligned rectangles. Arithmetic
 * returns new values, except the compound assignments, which change the left side. A rectangle
 * stores a corner and a size, and its other edges and midpoints are worked out from them on each
 * call, so a directly written field leaves nothing out of step. Overlap and union go the other
 * way, from edges back to corner and size.
 */
#pragma once

#include <cmath>

namespace engine {

// Points and vectors in design units; origin bottom-left, y up.
struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // The divisor is used as given: zero yields infinite or NaN components rather than a trap.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(const Vec2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(const Vec2& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Exact comparison: results of different arithmetic may differ in the last bit, which is what
    // fuzzyEquals() is for.
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vec2& o) const { return !(*this == o); }

    float length() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when only comparing distances: (3, 4) gives 25, to be held against a
    // radius of 5 as 5 * 5.
    constexpr float lengthSquared() const { return x * x + y * y; }
    float distance(const Vec2& o) const { return (*this - o).length(); }
    constexpr float dot(const Vec2& o) const { return x * o.x + y * o.y; }
    // Positive when `o` lies counter-clockwise of this vector: (1, 0) with (0, 1) gives 1, swapped
    // it gives -1.
    constexpr float cross(const Vec2& o) const { return x * o.y - y * o.x; }
    // Unit vector in the same direction; the zero vector stays zero.
    Vec2 getNormalized() const {
        float l = length();
        // Without the test the zero vector would divide 0 by 0 and become NaN. (3, 4) has length 5
        // and gives (0.6, 0.8).
        return l > 0 ? Vec2(x / l, y / l) : Vec2();
    }
    // radians, counter-clockwise from +x
    float getAngle() const { return std::atan2(y, x); }
    static Vec2 forAngle(float radians) { return {std::cos(radians), std::sin(radians)}; }
    // Rotated counter-clockwise by the given radians around the origin.
    Vec2 rotated(float radians) const {
        // A quarter turn has c = 0 and s = 1, so (1, 0) goes to (0, 1), up to rounding.
        float c = std::cos(radians), s = std::sin(radians);
        return {x * c - y * s, x * s + y * c};
    }
    bool fuzzyEquals(const Vec2& o, float epsilon) const {
        // The tolerance holds per axis, a square rather than a circle: with epsilon 1, (0, 0)
        // matches (1, 1) although they are 1.41 apart.
        return std::fabs(x - o.x) <= epsilon && std::fabs(y - o.y) <= epsilon;
    }

    // Only declared here, since Vec2 is still incomplete inside its own body; the constexpr
    // definitions follow the class.
    static const Vec2 kZero;
    static const Vec2 kAnchorMiddle;
    static const Vec2 kAnchorBottomLeft;
};

inline constexpr Vec2 operator*(float s, const Vec2& v) {
    return v * s;
}
inline constexpr Vec2 Vec2::kZero{0, 0};
inline constexpr Vec2 Vec2::kAnchorMiddle{0.5f, 0.5f};
inline constexpr Vec2 Vec2::kAnchorBottomLeft{0, 0};

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}

    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr Size operator/(float s) const { return {width / s, height / s}; }
    constexpr bool operator==(const Size& o) const {
        return width == o.width && height == o.height;
    }
    constexpr bool operator!=(const Size& o) const { return !(*this == o); }

    static const Size kZero;
};

inline constexpr Size Size::kZero{0, 0};

// An axis-aligned rectangle: origin is the bottom-left corner.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMidX() const { return origin.x + size.width / 2; }
    // The maximum edges rely on a size that is not negative; otherwise they fall below the minimum
    // ones and containsPoint() matches nothing.
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMidY() const { return origin.y + size.height / 2; }
    constexpr float getMaxY() const { return origin.y + size.height; }

    // Edges count as inside.
    constexpr bool containsPoint(const Vec2& p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // True when the two rectangles overlap or touch.
    constexpr bool intersectsRect(const Rect& r) const {
        // Strict comparisons let shared edges count: spans 0..10 and 10..20 pass, because 10 < 10
        // is false.
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    // The overlapping part; an empty rectangle when they do not overlap.
    Rect intersection(const Rect& r) const;
    // The smallest rectangle holding both.
    Rect unionWithRect(const Rect& r) const;
    constexpr bool equals(const Rect& r) const { return origin == r.origin && size == r.size; }
    constexpr bool operator==(const Rect& r) const { return equals(r); }

    static const Rect kZero;
};

inline constexpr Rect Rect::kZero{0, 0, 0, 0};

inline Rect Rect::intersection(const Rect& r) const {
    float minX = std::fmax(getMinX(), r.getMinX());
    float minY = std::fmax(getMinY(), r.getMinY());
    float maxX = std::fmin(getMaxX(), r.getMaxX());
    float maxY = std::fmin(getMaxY(), r.getMaxY());
    // Also strict, so rectangles that merely touch give a strip of zero width or height at the
    // contact, not kZero: spans 0..10 and 10..20 give x 10, width 0.
    if (maxX < minX || maxY < minY) {
        return Rect::kZero;
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// An empty rectangle still counts with its origin: kZero joined with (10, 10, 5, 5) gives (0, 0,
// 15, 15).
inline Rect Rect::unionWithRect(const Rect& r) const {
    float minX = std::fmin(getMinX(), r.getMinX());
    float minY = std::fmin(getMinY(), r.getMinY());
    float maxX = std::fmax(getMaxX(), r.getMaxX());
    float maxY = std::fmax(getMaxY(), r.getMaxY());
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace engine
