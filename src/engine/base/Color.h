/*
 * Defines small colour value types, with 8-bit or float components, and named constants for the
 * 8-bit ones. Default values are opaque white.
 */
#pragma once

#include <cstdint>

namespace engine {

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    constexpr bool operator!=(const Color3B& o) const { return !(*this == o); }

    static const Color3B kWhite, kBlack, kRed, kGreen, kBlue, kYellow, kGray;
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    // Declared explicitly because the other constructors suppress the implicit one.
    constexpr Color4B() = default;
    constexpr Color4B(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_)
        : r(r_), g(g_), b(b_), a(a_) {}
    // Adds an alpha to an opaque colour: kRed with 128 becomes 255, 0, 0, 128.
    constexpr Color4B(const Color3B& c, uint8_t a_) : r(c.r), g(c.g), b(c.b), a(a_) {}
    constexpr bool operator==(const Color4B& o) const {
        return r == o.r && g == o.g && b == o.b && a == o.a;
    }

    static const Color4B kWhite, kBlack, kTransparentBlack;
};

// Components 0..1.
struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
};

// The constants are defined after the structs because a type is incomplete inside its own body,
// where a constexpr member of that type is not allowed. Being inline, they can sit in a header
// that several source files include.
inline constexpr Color3B Color3B::kWhite{255, 255, 255};
inline constexpr Color3B Color3B::kBlack{0, 0, 0};
inline constexpr Color3B Color3B::kRed{255, 0, 0};
inline constexpr Color3B Color3B::kGreen{0, 255, 0};
inline constexpr Color3B Color3B::kBlue{0, 0, 255};
inline constexpr Color3B Color3B::kYellow{255, 255, 0};
inline constexpr Color3B Color3B::kGray{166, 166, 166};
inline constexpr Color4B Color4B::kWhite{255, 255, 255, 255};
inline constexpr Color4B Color4B::kBlack{0, 0, 0, 255};
inline constexpr Color4B Color4B::kTransparentBlack{0, 0, 0, 0};

}  // namespace engine
