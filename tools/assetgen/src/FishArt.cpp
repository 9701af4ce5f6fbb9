// The fourteen fish kinds, the golden ring, the gift box and the shark bite.
// Every fish faces left. A fish is described in normalised coordinates: u runs along the
// fish from the snout (0) to the tail tip (1), v across it from the top (-1) to the
// bottom (+1) of the canvas' half height. A warp bends the whole fish for a swim phase.
// The kinds the game mirrors when they swim right are side views; every other kind is
// turned by its heading (upside down when it swims right), so it is drawn seen from above:
// symmetric about its long axis (v = 0), both eyes showing, the undulation sideways.

#include "Art.h"

#include <algorithm>
#include <cstdio>

namespace ag {

// Paints the sprites with cairo and adds them to an atlas. styleFor() turns a kind's index into a
// Style of proportions, colours and drawing hooks; paintFishCanvas() builds body, tail and fins
// from it, bends them for the phase and paints from back to front, calling the hooks in between.
// Hooks and part painters share one FishCtx with the canvas mapping, phase and dead flag.
// drawFish() has to render a kind's whole set of frames before it can crop them. A row below holds
// name prefix, frame count and whether a dead picture is made; the rows must keep the order of
// styleFor().
const FishKind kFishKinds[14] = {
    {"fish_7", 6, true},       {"fish_6", 5, true},       {"fish_2", 5, true},
    {"fish_9", 8, true},       {"fish_3", 10, true},      {"fish_1", 10, true},
    {"fish_4", 8, true},       {"fish_8", 9, false},      {"shark_purple", 10, false},
    {"fish_10", 10, false},    {"riches_fish", 7, false}, {"fish_5", 10, true},
    {"shark_blue", 12, false}, {"gold_fish", 5, false},
};

namespace {

// Picks the outline tailPoly() builds. Fork, Lunate and Shark are chains of four bezier curves;
// Round, Fan and Double are splines through fixed points. None leaves the outline empty, so
// paintFishCanvas() paints no tail and the kind can draw its own in a hook, as the ray does.
enum class Tail { Fork, Round, Fan, Lunate, Shark, Double, None };
// Picks the outer edge finPoly() lays over a fin's base. Round and Sail stay high towards the rear
// of the base, while Pointed drops to 45 % of its height a third of the way from the tip to the
// rear end, which gives a hollow, swept-back edge.
enum class FinShape { Round, Pointed, Spiny, Sail };

// The kinds fill this by position, so the order of the fields must not change. {true, 0.22, 0.62,
// 0.32, 0.35, 0.04, Round} is a top fin on the base 0.22 to 0.62, 0.32 high, with its tip at u =
// 0.22 + 0.40 * 0.35 + 0.04 = 0.40. In a top view paintFin() adds the mirrored twin, so a style
// lists one fin of each pair.
struct Fin {
    bool top = true;        // dorsal side (top) or ventral (bottom)
    double u0 = 0, u1 = 0;  // base along the body
    double height = 0.3;    // in half-height units
    double peak = 0.4;      // where along the base the tip is (0..1)
    double rake = 0.05;     // tip moved back by this much u
    FinShape shape = FinShape::Round;
    bool front = false;  // drawn over the body (pectorals)
};

// FishCtx holds just a pointer to the style, so this declaration is enough here. Style in turn
// needs FishCtx for its hooks, which is why topV(), botV() and bendP(), which read the style's
// fields, are defined after both types are complete.
struct Style;

// Maps normalised fish coordinates to the canvas and bends them.
struct FishCtx {
    // Borrowed, not owned: the style has to outlive the context. paintFishCanvas() points it at
    // its own argument and the context lives no longer than that call.
    const Style* st = nullptr;
    double W = 0, H = 0, x0 = 0, x1 = 0, cy = 0, hh = 0;
    double phase = 0, bend = 0;  // bend in pixels at the tail tip
    bool dead = false;
    // Factor on the x distance behind the tail base, applied in bendP(). 1 shows the tail
    // broadside; a living fish swings between 0.72 and 1.
    double tailFlap = 1;
    // raw() gives the place on the straight fish, at() the same place after bending. Build an
    // outline from raw() points and pass it through warped() once, or take single points from
    // at(); sending at() points through warped() would bend them twice.
    P raw(double u, double v) const { return {x0 + u * (x1 - x0), cy + v * hh}; }
    P bendP(P p) const;
    P at(double u, double v) const { return bendP(raw(u, v)); }
    // Bends point by point, so a long straight edge follows the wave only as finely as it was
    // sampled. That is why bands and stripes are built from many short steps rather than from
    // their corners.
    Poly warped(const Poly& p) const {
        Poly o;
        for (auto& q : p)
            o.push_back(bendP(q));
        return o;
    }
    // The body's upper and lower edge at u, in v units. Up is negative, so topV() is normally
    // below zero and botV() above it. Fins, bands, gills and spines take their positions from
    // these two, which keeps them attached when a style's proportions change.
    double topV(double u) const;
    double botV(double u) const;
    // Fades a colour on a dead fish and leaves it alone otherwise. Hooks have to send their
    // colours through here themselves; one passed straight to setColor() stays at full strength in
    // the dead picture.
    Rgb col(Rgb c) const { return dead ? pale(c, 0.55) : c; }
};

using Hook = std::function<void(cairo_t*, const FishCtx&)>;

// The full description of one kind. The numbers shape the generic fish that paintFishCanvas()
// draws, and the hooks add what is particular to the kind. Lengths are relative to the canvas, so
// w and h can change without touching the rest, apart from the few offsets some hooks give in
// pixels.
struct Style {
    int w = 100, h = 60;
    // Where the body ends and the tail fin begins. The body profile is stretched over 0 to
    // tailBase and bendP() squeezes what lies beyond it. Some hooks repeat the value as a plain
    // number (sharkBase() uses 0.76 in its belly pattern), so those have to be changed with it.
    double tailBase = 0.74;
    double hTop = 0.6, hBot = 0.55;  // body half heights (half-height units)
    // Where the body is deepest, as a fraction of the body and not of the fish: with uMax 0.4 and
    // tailBase 0.74 the deepest point lies at u = 0.296. It must stay strictly between 0 and 1,
    // because profile() divides by uMax and by 1 - uMax.
    double uMax = 0.38;
    // Exponents on the sine arch before and behind the deepest point. Halfway to it the arch is
    // 0.707: an exponent of 0.55 lifts that to 0.83, a blunt head, while 1.5 lowers it to 0.59, a
    // pointed one.
    double qHead = 0.55, qTail = 1.1;
    // Thickness left at the tail base, as a fraction of the body's half height. Without it the
    // body would end in a point and the tail would hang on nothing.
    double stalk = 0.18;
    double snout = 0.0;  // vertical offset of the snout (v units)
    Tail tail = Tail::Fork;
    double tailH = 0.8;    // tail half spread
    double tailLen = 1.0;  // scales the tail length (to tip u = 1)
    Rgb back, side, belly, fin, finEdge, iris;
    double eyeU = 0.12, eyeV = -0.18, eyeR = 0.14;  // eye radius in half-heights
    double bendAmp = 0.075;                         // fraction of length at the tail tip
    bool darkEye = false;                           // a shark's black eye
    std::vector<Fin> fins;
    // The hooks are listed with their place in the painting order. Only pattern runs inside the
    // body clip, so it may paint past the outline and have the surplus cut off. The other three
    // are unclipped and can reach beyond the body, as spines, lures and barbels do.
    Hook pattern;   // drawn clipped to the body
    Hook behind;    // before the fins
    Hook overBody;  // after body shading, before the eye
    Hook front;     // last
    bool outline = true;
    double gill = 0.27;  // u of the gill line (0 = none)
    bool mouth = true;
    double sheen = 0.35;
    // Seen from above: fins come in mirrored pairs, and the colours read back = the ridge
    // (lit), side = the flanks, belly = the rim (falling away from the light).
    bool topView = false;
};

// A smooth step: 0 up to e0, 1 from e1 on, with level ends in between. A quarter of the way gives
// 0.0625 * 2.5 = 0.156. e0 and e1 must differ, since their distance is the divisor.
double smooth01(double e0, double e1, double x) {
    double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// Body profile 0..1 along the body (u in 0..tailBase maps to s 0..1).
double profile(const Style& st, double s) {
    // A u behind the tail base gives s above 1 and is held at the body's end. So topV() and botV()
    // stay usable there and return the stalk thickness, which fins and bands reaching past the
    // base depend on.
    s = std::clamp(s, 0.0, 1.0);
    // Maps the head part onto 0 to 0.5 and the rest onto 0.5 to 1. Both halves meet at sin(pi / 2)
    // = 1, so the profile has no step at uMax even though each side has its own exponent.
    double g = s < st.uMax ? 0.5 * s / st.uMax : 0.5 + 0.5 * (s - st.uMax) / (1 - st.uMax);
    double base = std::sin(kPi * g);
    // The lower limit of 0 matters at the ends, where rounding could push the sine just below zero
    // and a fractional power of a negative number is not a number.
    double f = s < st.uMax ? std::pow(std::max(base, 0.0), st.qHead)
                           : std::pow(std::max(base, 0.0), st.qTail);
    // The stalk is blended in from uMax on, so it does not touch the head. At s = 1 the arch has
    // fallen to 0 and the stalk is all that is left.
    return f + st.stalk * smooth01(st.uMax, 1.0, s);
}

// The snout offset fades linearly along the fish, so raising or lowering the snout tilts the front
// without moving the tail tip. Dividing u by tailBase converts a position on the fish into one on
// the body. For the clownfish at u = 0.296 the profile is 1 and the result is -0.58, its hTop.
double FishCtx::topV(double u) const {
    return st->snout * (1 - u) - st->hTop * profile(*st, u / st->tailBase);
}
double FishCtx::botV(double u) const {
    return st->snout * (1 - u) + st->hBot * profile(*st, u / st->tailBase);
}

// Moves a point up or down by the wave and then, behind the tail base, in x. Nothing is rotated,
// so the body keeps its vertical thickness at each u whatever the phase.
P FishCtx::bendP(P p) const {
    double L = x1 - x0;
    // The position along the fish, held to a little beyond both ends. Points far outside, such as
    // trailing fins, then move with the wave's end value instead of being thrown off by an ever
    // larger amplitude.
    double s = std::clamp((p.x - x0) / L, -0.2, 1.2);
    // a travelling wave whose amplitude grows towards the tail; the head counters slightly
    double env = std::pow(std::max(0.0, s - 0.15) / 0.85, 1.7);
    // env is 0 up to s = 0.15 and 1 at the tail tip, so the head is moved just by the small
    // counter term. Subtracting 2.4 * s delays the wave towards the tail, which makes it run
    // backwards as phase grows. The expression depends on phase through sines alone, so a cycle of
    // 2 * pi closes without a jump.
    double dy = bend * (env * std::sin(phase - 2.4 * s) - 0.08 * std::sin(phase) * (1 - s));
    P q{p.x, p.y + dy};
    // the tail fin turns edge-on and back: shorten it in x with the beat
    double xb = x0 + st->tailBase * L;
    // Scales the distance from the tail base, not x itself, so the join with the body stays where
    // it is. With the base at 80, a point at 100 and a factor of 0.72 it lands at 94.4. Fins and
    // filaments that reach behind the base are squeezed the same way.
    if (q.x > xb)
        q.x = xb + (q.x - xb) * tailFlap;
    return q;
}

// Builds the closed body outline: along the top from snout to tail base, back along the bottom,
// and round the front to the start. The points must stay in this running order, because the
// outline is filled, clipped to and stroked as one loop.
Poly bodyPoly(const FishCtx& fc) {
    const Style& st = *fc.st;
    Poly top, bot;
    int n = 60;
    // Inclusive at both ends, so the outline has points exactly at the snout and at the tail base;
    // the lower edge uses the same 61 positions in reverse.
    for (int i = 0; i <= n; ++i) {
        double u = st.tailBase * i / n;
        top.push_back(fc.raw(u, fc.topV(u)));
    }
    for (int i = n; i >= 0; --i) {
        double u = st.tailBase * i / n;
        bot.push_back(fc.raw(u, fc.botV(u)));
    }
    Poly all = top;
    // a rounded snout between the two profiles
    P a = top.front(), b = bot.back();
    all.insert(all.end(), bot.begin(), bot.end());
    Poly snout;
    for (int i = 1; i < 8; ++i) {
        double t = double(i) / 8;
        P m = lerp(b, a, t);
        m.x -= std::sin(kPi * t) * (b.y - a.y) * 0.22;
        snout.push_back(m);
    }
    all.insert(all.end(), snout.begin(), snout.end());
    // The bend comes last, on the finished outline. The edges are measured on the straight fish,
    // where u and v still mean what the style says.
    return fc.warped(all);
}

// Builds the tail fin as an outline that starts on the upper side of the stalk, goes out over the
// tips and returns to the lower side. It is painted before the body, which hides its root.
Poly tailPoly(const FishCtx& fc) {
    const Style& st = *fc.st;
    // Starts 0.02 inside the body so that no gap opens between the two when both are bent.
    double ub = st.tailBase - 0.02;
    // tailLen stretches or shortens the fin between the tail base and u = 1. The puffer, with base
    // 0.8 and tailLen 0.9, ends at 0.8 + 0.2 * 0.9 = 0.98.
    double ut = st.tailBase + (1 - st.tailBase) * st.tailLen;
    // Kept at nine tenths of the stalk's own half thickness, so the root slips under the body
    // instead of showing beside it. For the clownfish it is 0.58 * 0.18 * 0.9 = 0.094.
    double sv = st.hTop * st.stalk * 0.9;  // stalk half thickness
    // The middle of the body at the root, not v = 0: with unequal hTop and hBot, or a snout
    // offset, the stalk lies off the axis and the tail has to follow it.
    double mid = (fc.topV(ub) + fc.botV(ub)) / 2;
    double th = st.tailH;
    std::vector<P> pts;
    auto R = [&](double u, double v) { return fc.raw(u, v); };
    Poly out;
    switch (st.tail) {
        case Tail::Fork: {
            Poly up = bezier(R(ub, mid - sv), R(ub + (ut - ub) * 0.5, mid - sv - th * 0.2),
                             R(ut - 0.02, mid - th * 0.8), R(ut, mid - th), 16);
            Poly in1 =
                bezier(R(ut, mid - th), R(ut - (ut - ub) * 0.35, mid - th * 0.55),
                       R(ub + (ut - ub) * 0.55, mid - th * 0.1), R(ub + (ut - ub) * 0.5, mid), 12);
            Poly in2 =
                bezier(R(ub + (ut - ub) * 0.5, mid), R(ub + (ut - ub) * 0.55, mid + th * 0.1),
                       R(ut - (ut - ub) * 0.35, mid + th * 0.55), R(ut, mid + th), 12);
            Poly lo = bezier(R(ut, mid + th), R(ut - 0.02, mid + th * 0.8),
                             R(ub + (ut - ub) * 0.5, mid + sv + th * 0.2), R(ub, mid + sv), 16);
            // The curves are joined in running order and each begins where the one before it
            // ended. The repeated points do no harm to the fill.
            for (auto* p : {&up, &in1, &in2, &lo})
                out.insert(out.end(), p->begin(), p->end());
            break;
        }
        case Tail::Lunate: {
            // Like the fork but with the notch slightly further forward, at 45 % of the fin's
            // length, and edges that stay close to the axis before they sweep out. The result is a
            // thin crescent.
            Poly up = bezier(R(ub, mid - sv), R(ub + (ut - ub) * 0.4, mid - sv),
                             R(ut - 0.05, mid - th * 0.6), R(ut, mid - th), 16);
            Poly in1 =
                bezier(R(ut, mid - th), R(ub + (ut - ub) * 0.55, mid - th * 0.45),
                       R(ub + (ut - ub) * 0.5, mid - 0.05), R(ub + (ut - ub) * 0.45, mid), 12);
            Poly in2 = bezier(R(ub + (ut - ub) * 0.45, mid), R(ub + (ut - ub) * 0.5, mid + 0.05),
                              R(ub + (ut - ub) * 0.55, mid + th * 0.45), R(ut, mid + th), 12);
            Poly lo = bezier(R(ut, mid + th), R(ut - 0.05, mid + th * 0.6),
                             R(ub + (ut - ub) * 0.4, mid + sv), R(ub, mid + sv), 16);
            for (auto* p : {&up, &in1, &in2, &lo})
                out.insert(out.end(), p->begin(), p->end());
            break;
        }
        case Tail::Shark: {
            // The lopsided tail of a side view: the upper lobe rises to 1.15 times the spread at
            // the very tip, the lower one reaches 0.62 times the spread and stops 22 % of the
            // length short of it.
            Poly up = bezier(R(ub, mid - sv), R(ub + (ut - ub) * 0.4, mid - sv - 0.1),
                             R(ut - 0.04, mid - th * 0.9), R(ut, mid - th * 1.15), 16);
            Poly in1 = bezier(R(ut, mid - th * 1.15), R(ut - (ut - ub) * 0.25, mid - th * 0.5),
                              R(ub + (ut - ub) * 0.6, mid - 0.05),
                              R(ub + (ut - ub) * 0.55, mid + 0.02), 12);
            Poly in2 = bezier(R(ub + (ut - ub) * 0.55, mid + 0.02),
                              R(ub + (ut - ub) * 0.62, mid + th * 0.2),
                              R(ut - (ut - ub) * 0.3, mid + th * 0.45),
                              R(ut - (ut - ub) * 0.22, mid + th * 0.62), 12);
            Poly lo = bezier(R(ut - (ut - ub) * 0.22, mid + th * 0.62),
                             R(ub + (ut - ub) * 0.45, mid + th * 0.45),
                             R(ub + (ut - ub) * 0.3, mid + sv + 0.05), R(ub, mid + sv), 16);
            for (auto* p : {&up, &in1, &in2, &lo})
                out.insert(out.end(), p->begin(), p->end());
            break;
        }
        case Tail::Round:
        case Tail::Fan: {
            bool fan = st.tail == Tail::Fan;
            // One symmetric spline serves both names. Fan spreads its corners to 0.95 of the
            // height instead of 0.7 and pulls the middle of the rear edge in by 0.04, so it ends
            // hollow where Round ends full.
            pts = {R(ub, mid - sv),
                   R(ub + (ut - ub) * 0.45, mid - th * 0.75),
                   R(ut - 0.01, mid - th * (fan ? 0.95 : 0.7)),
                   R(ut, mid - th * 0.25),
                   R(ut - (fan ? 0.04 : 0.0), mid),
                   R(ut, mid + th * 0.25),
                   R(ut - 0.01, mid + th * (fan ? 0.95 : 0.7)),
                   R(ub + (ut - ub) * 0.45, mid + th * 0.75),
                   R(ub, mid + sv)};
            out = spline(pts, false, 10);
            break;
        }
        case Tail::Double: {
            // goldfish: two flowing, frilled lobes
            pts = {R(ub, mid - sv),
                   R(ub + (ut - ub) * 0.3, mid - th * 0.6),
                   R(ut - 0.03, mid - th * 1.0),
                   R(ut + 0.0, mid - th * 0.55),
                   R(ut - 0.06, mid - th * 0.25),
                   R(ut - 0.02, mid - 0.02),
                   R(ut - 0.06, mid + th * 0.25),
                   R(ut, mid + th * 0.55),
                   R(ut - 0.03, mid + th * 1.0),
                   R(ub + (ut - ub) * 0.3, mid + th * 0.6),
                   R(ub, mid + sv)};
            out = spline(pts, false, 10);
            break;
        }
        case Tail::None:
            break;
    }
    // For Tail::None the outline is still empty here and stays empty. The caller tests for that
    // before it paints.
    return fc.warped(out);
}

// Builds a fin as one loop: a base line hidden inside the body, then the visible edge from the
// front of the base over the tip to its rear. dir is -1 for a top fin and 1 for a bottom one, so
// one set of offsets serves both sides.
Poly finPoly(const FishCtx& fc, const Fin& f) {
    // base slightly inside the body, outer edge through a tip
    auto edge = [&](double u) { return f.top ? fc.topV(u) + 0.06 : fc.botV(u) - 0.06; };
    double dir = f.top ? -1 : 1;
    std::vector<P> pts;
    double L = f.u1 - f.u0;
    // The tip's u is peak along the base plus rake, so it can lie behind the whole base. The
    // swordfish's first fin stands on 0.34 to 0.39 and has its tip at 0.34 + 0.05 * 0.2 + 0.24 =
    // 0.59, which makes the sickle.
    double tipU = f.u0 + L * f.peak + f.rake;
    // Height is measured from the body's edge below the peak, so a fin of the same height stands
    // further out on a deeper body.
    double tipV = edge(f.u0 + L * f.peak) + dir * f.height;
    Poly out;
    // base from u1 back to u0 (inside), then outer edge u0 -> tip -> u1
    for (int i = 0; i <= 10; ++i) {
        double u = f.u1 - L * i / 10.0;
        // Together with the offset in edge() the base lies 0.14 inside the outline. The body is
        // painted over it, so fin and body stay joined even when the outline curves between base
        // points.
        out.push_back(fc.raw(u, edge(u) - dir * 0.08));
    }
    std::vector<P> outer;
    outer.push_back(fc.raw(f.u0, edge(f.u0)));
    switch (f.shape) {
        case FinShape::Round:
            outer.push_back(
                fc.raw(f.u0 + L * 0.15 + f.rake * 0.3, edge(f.u0) + dir * f.height * 0.75));
            outer.push_back(fc.raw(tipU, tipV));
            outer.push_back(fc.raw(f.u1 + f.rake * 0.6, edge(f.u1) + dir * f.height * 0.55));
            outer.push_back(fc.raw(f.u1, edge(f.u1)));
            break;
        case FinShape::Pointed:
            outer.push_back(
                fc.raw(f.u0 + L * f.peak * 0.6 + f.rake * 0.5, edge(f.u0) + dir * f.height * 0.6));
            outer.push_back(fc.raw(tipU, tipV));
            outer.push_back(fc.raw(tipU + (f.u1 - tipU) * 0.35, tipV - dir * f.height * 0.55));
            outer.push_back(fc.raw(f.u1, edge(f.u1)));
            break;
        case FinShape::Sail:
            outer.push_back(fc.raw(f.u0 + L * 0.05, edge(f.u0) + dir * f.height * 0.8));
            outer.push_back(fc.raw(tipU, tipV));
            outer.push_back(fc.raw(f.u1 + f.rake, edge(f.u1) + dir * f.height * 0.7));
            outer.push_back(fc.raw(f.u1 + f.rake * 0.5, edge(f.u1) + dir * f.height * 0.2));
            break;
        case FinShape::Spiny: {
            int n = 7;
            for (int i = 0; i <= n; ++i) {
                double t = double(i) / n;
                double u = f.u0 + L * t;
                double hgt = f.height * (0.55 + 0.45 * std::sin(kPi * std::min(1.0, t * 1.3)));
                outer.push_back(fc.raw(u + f.rake, edge(u) + dir * hgt));
                if (i < n)
                    outer.push_back(
                        fc.raw(u + L / n * 0.55, edge(u + L / n * 0.5) + dir * hgt * 0.55));
            }
            outer.push_back(fc.raw(f.u1, edge(f.u1)));
            Poly o = out;
            o.insert(o.end(), outer.begin(), outer.end());
            return fc.warped(o);
        }
    }
    // Just the visible edge is smoothed. Running the spline through the base as well would round
    // off the corners where the fin meets the body.
    Poly sp = spline(outer, false, 8);
    out.insert(out.end(), sp.begin(), sp.end());
    return fc.warped(out);
}

// Paints a fin or tail: gradient, optional rays, outline. It works on the finished, already bent
// outline and needs no knowledge of the fin's shape.
void fillFin(cairo_t* cr, const FishCtx& fc, const Poly& poly, bool rays) {
    const Style& st = *fc.st;
    if (poly.empty())
        return;
    // The bounding box starts inverted, so the first point sets all four limits. The empty outline
    // has been turned away above; otherwise these extreme values would reach the gradient.
    double minx = 1e9, maxx = -1e9, miny = 1e9, maxy = -1e9;
    for (auto& p : poly) {
        minx = std::min(minx, p.x), maxx = std::max(maxx, p.x);
        miny = std::min(miny, p.y), maxy = std::max(maxy, p.y);
    }
    pathPoly(cr, poly);
    P c{(minx + maxx) / 2, (miny + maxy) / 2};
    // The radius follows the larger side of the box, and the added pixel keeps it above zero for a
    // tiny fin. A fin of 40 by 20 pixels gets 25. The bright centre is shifted towards the head,
    // so the colour darkens to finEdge at the trailing side.
    double r = std::max(maxx - minx, maxy - miny) * 0.6 + 1;
    radialSource(cr, {c.x - r * 0.3, c.y}, 0, c, r,
                 {{0, fc.col(st.fin)},
                  {0.7, fc.col(mix(st.fin, st.finEdge, 0.6))},
                  {1, fc.col(st.finEdge)}});
    cairo_fill_preserve(cr);
    if (rays) {
        cairo_save(cr);
        // Clipping uses up the current path, so the outline is laid again after the restore for
        // the stroke at the end. The clip also cuts off rays that would cross a hollow edge.
        cairo_clip(cr);
        cairo_set_line_width(cr, std::max(0.6, fc.hh * 0.02));
        setColor(cr, withAlpha(fc.col(darker(st.fin, 0.4)), 0.35));
        // rays fan out from the poly's first point (the base)
        P base = poly[poly.size() / 8];
        // Rays go to points in the second half of the outline, about a fourteenth of it apart.
        // With 44 points they start from point 5 and aim at 22, 25 and so on to 43. The step is at
        // least 1, because an outline of fewer than 14 points would otherwise never advance.
        for (size_t i = poly.size() / 2; i < poly.size();
             i += std::max<size_t>(1, poly.size() / 14)) {
            cairo_move_to(cr, base.x, base.y);
            cairo_line_to(cr, poly[i].x, poly[i].y);
        }
        cairo_stroke(cr);
        cairo_restore(cr);
        pathPoly(cr, poly);
    }
    cairo_set_line_width(cr, std::max(0.8, fc.hh * 0.03));
    setColor(cr, withAlpha(fc.col(darker(st.finEdge, 0.45)), 0.8));
    cairo_stroke(cr);
}

// One eye centred at c; the pupil sits towards look (a unit vector: forward in a side view,
// forward and outward in a top view).
void drawEyeAt(cairo_t* cr, const FishCtx& fc, P c, P look) {
    const Style& st = *fc.st;
    // The eye is sized in half heights and drawn in plain pixels round c. It moves with the bent
    // body but stays round.
    double r = st.eyeR * fc.hh;
    // A dead fish gets a cross instead of an eye. The cross returns early, which is why the
    // colours further down are not sent through fc.col().
    if (fc.dead) {
        cairo_set_line_width(cr, std::max(1.2, r * 0.35));
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColor(cr, hex(0x302830));
        double k = r * 0.7;
        cairo_move_to(cr, c.x - k, c.y - k);
        cairo_line_to(cr, c.x + k, c.y + k);
        cairo_move_to(cr, c.x + k, c.y - k);
        cairo_line_to(cr, c.x - k, c.y + k);
        cairo_stroke(cr);
        return;
    }
    // A dark eye is one ball with a highlight and has no separate pupil, so look has no effect on
    // it.
    if (st.darkEye) {
        radialSource(cr, c + P{-r * 0.3, -r * 0.3}, 0, c, r * 1.2,
                     {{0, hex(0x4a5060)}, {1, hex(0x050508)}});
        cairo_arc(cr, c.x, c.y, r * 1.1, 0, 2 * kPi);
        cairo_fill(cr);
        setColor(cr, {1, 1, 1, 0.9});
        cairo_arc(cr, c.x - r * 0.35, c.y - r * 0.35, r * 0.32, 0, 2 * kPi);
        cairo_fill(cr);
        return;
    }
    radialSource(cr, {c.x - r * 0.3, c.y - r * 0.3}, 0, c, r * 1.25,
                 {{0, hex(0xffffff)}, {0.8, hex(0xe8eef2)}, {1, hex(0x9aa8b0)}});
    cairo_arc(cr, c.x, c.y, r * 1.15, 0, 2 * kPi);
    cairo_fill(cr);
    radialSource(cr, c, 0, c, r * 0.8, {{0, lighter(st.iris, 0.3)}, {1, darker(st.iris, 0.3)}});
    // Iris and pupil shift towards look by different amounts, which gives the eye a direction. The
    // iris reaches 0.15 + 0.8 = 0.95 of r and so stays within the white at 1.15, and the pupil
    // stays well inside the iris.
    P iris = c + look * (r * 0.15), pupil = c + look * (r * 0.2);
    cairo_arc(cr, iris.x, iris.y, r * 0.8, 0, 2 * kPi);
    cairo_fill(cr);
    setColor(cr, hex(0x0a0a12));
    cairo_arc(cr, pupil.x, pupil.y, r * 0.48, 0, 2 * kPi);
    cairo_fill(cr);
    setColor(cr, {1, 1, 1, 0.95});
    cairo_arc(cr, c.x - r * 0.42, c.y - r * 0.35, r * 0.24, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_set_line_width(cr, std::max(0.7, r * 0.12));
    setColor(cr, {0, 0, 0, 0.45});
    cairo_arc(cr, c.x, c.y, r * 1.15, 0, 2 * kPi);
    cairo_stroke(cr);
}

void drawEyes(cairo_t* cr, const FishCtx& fc) {
    const Style& st = *fc.st;
    // A side view shows one eye at the style's signed eyeV. The top view below uses its absolute
    // value for both sides, so the sign does not matter there. The look vector {-0.6, 0.8} has
    // length 1, as drawEyeAt() expects.
    if (!st.topView) {
        drawEyeAt(cr, fc, fc.at(st.eyeU, st.eyeV), {-1, 0});
        return;
    }
    for (double side : {-1.0, 1.0})
        drawEyeAt(cr, fc, fc.at(st.eyeU, side * std::abs(st.eyeV)), P{-0.6, 0.8 * side});
}

// A fin; in a top view it is one of a pair, mirrored across the long axis.
void paintFin(cairo_t* cr, const FishCtx& fc, Fin f, bool rays) {
    // f is a copy, so flipping its side below leaves the style's list untouched for the next
    // frame.
    fillFin(cr, fc, finPoly(fc, f), rays);
    if (!fc.st->topView)
        return;
    f.top = !f.top;
    fillFin(cr, fc, finPoly(fc, f), rays);
}

// The band of the body within frac of its half width from the long axis, from u0 to u1, bent.
Poly axisBand(const FishCtx& fc, double u0, double u1, double frac) {
    // Returns a closed, already bent outline whose edges are frac times the body's own: 1 is the
    // whole body, 0 collapses onto the axis. It therefore tapers with the body and needs no clip
    // to stay inside it for frac up to 1.
    Poly p;
    for (int i = 0; i <= 30; ++i) {
        double u = u0 + (u1 - u0) * i / 30.0;
        p.push_back(fc.raw(u, fc.topV(u) * frac));
    }
    for (int i = 30; i >= 0; --i) {
        double u = u0 + (u1 - u0) * i / 30.0;
        p.push_back(fc.raw(u, fc.botV(u) * frac));
    }
    return fc.warped(p);
}

// Light from above on a top view: the rim falls into shade, the back ridge catches the light.
// Drawn clipped to the body, following its bend.
void shadeFromAbove(cairo_t* cr, const FishCtx& fc, const Poly& body) {
    const Style& st = *fc.st;
    double rim = st.hTop * fc.hh;
    // Six strokes along the outline, from wide to narrow. The clip removes their outer halves, and
    // they overlap towards the edge: the rim gets six layers of 0.16, about 65 % belly colour, and
    // the tint is gone 0.45 of the rim's size inwards.
    for (int i = 6; i >= 1; --i) {
        pathPoly(cr, body);
        cairo_set_line_width(cr, rim * 0.9 * i / 6);
        setColor(cr, withAlpha(fc.col(st.belly), 0.16));
        cairo_stroke(cr);
    }
    // Bands from 64 % down to 11 % of the half width, laid over each other. On the axis six layers
    // of 0.2 add up to about 74 % back colour, which falls off in steps towards the flanks and
    // looks like a rounded back.
    for (int i = 1; i <= 6; ++i) {
        pathPoly(cr, axisBand(fc, 0.01, st.tailBase, 0.75 * (1.0 - i / 7.0)));
        setColor(cr, withAlpha(fc.col(st.back), 0.2));
        cairo_fill(cr);
    }
    // The white highlight is narrower and also shorter with each step, so it is brightest in the
    // front half of the ridge. It is painted last so that the back colour cannot cover it.
    for (int i = 1; i <= 4; ++i) {
        pathPoly(cr, axisBand(fc, 0.04 + 0.02 * i, st.tailBase * (0.8 - 0.08 * i),
                              0.3 * (1.0 - i / 5.0)));
        setColor(cr, {1, 1, 1, st.sheen * 0.12});
        cairo_fill(cr);
    }
}

// Gill covers seen from above: a short arc on each side of the head.
void gillsFromAbove(cairo_t* cr, const FishCtx& fc) {
    const Style& st = *fc.st;
    for (double side : {-1.0, 1.0}) {
        Poly g;
        for (int i = 0; i <= 10; ++i) {
            double t = i / 10.0;
            // The arc begins at the rim (t = 0) and runs inwards to 45 % of the half width.
            // Meanwhile it moves forward by 0.03, so its outer end is swept back.
            double v = std::abs(fc.topV(st.gill)) * (1.0 - 0.55 * t);
            g.push_back(fc.raw(st.gill - 0.03 * std::sin(kPi * 0.5 * t) + 0.03, side * v));
        }
        pathPoly(cr, fc.warped(g), false);
    }
    cairo_set_line_width(cr, std::max(1.0, fc.hh * 0.04));
    setColor(cr, withAlpha(fc.col(darker(st.side, 0.5)), 0.5));
    cairo_stroke(cr);
}

// Light from the top left on a side view, shade towards the lower edge; the gill line.
void sideShading(cairo_t* cr, const FishCtx& fc, double top, double bot) {
    const Style& st = *fc.st;
    P hl = fc.at(st.tailBase * 0.32, -st.hTop * 0.45);
    double rx = (fc.x1 - fc.x0) * st.tailBase * 0.55;
    double ry = std::max(2.0, (st.hTop + st.hBot) * fc.hh * 0.32);
    // Ten ellipses with the same centre, each smaller than the last, imitate a soft highlight. At
    // the centre all ten overlap: with a sheen of 0.35 each has an alpha of 0.0315, together about
    // 0.27.
    for (int i = 0; i < 10; ++i) {
        double k = 1.0 - i / 10.0;
        cairo_save(cr);
        // The arc is laid while the axes are scaled, which turns the unit circle into an ellipse.
        // The scale is undone before the fill; cairo keeps the path itself across the restore.
        cairo_translate(cr, hl.x, hl.y);
        cairo_scale(cr, rx * k, ry * k);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
        setColor(cr, {1, 1, 1, st.sheen * 0.09});
        cairo_fill(cr);
    }
    linearSource(
        cr, {0, top}, {0, bot},
        {{0, {0, 0, 0, 0.18}}, {0.25, {0, 0, 0, 0}}, {0.8, {0, 0, 0, 0}}, {1, {0, 0, 0, 0.22}}});
    // Paints the whole clip area, so this function must be called inside the body clip. Otherwise
    // the shade would cover the canvas. The middle, from 25 % to 80 % of the depth, stays
    // untouched.
    cairo_paint(cr);
    if (st.gill > 0) {
        Poly g;
        for (int i = 0; i <= 12; ++i) {
            double t = i / 12.0;
            // Runs from the upper to the lower edge and is shortened to 0.8, so the line ends
            // before the outline. The sine bows its middle towards the tail.
            double v = fc.topV(st.gill) * (1 - t) + fc.botV(st.gill) * t;
            g.push_back(fc.raw(st.gill + 0.035 * std::sin(kPi * t), v * 0.8));
        }
        pathPoly(cr, fc.warped(g), false);
        cairo_set_line_width(cr, std::max(1.0, fc.hh * 0.05));
        setColor(cr, withAlpha(fc.col(darker(st.side, 0.5)), 0.45));
        cairo_stroke(cr);
    }
}

// Fish are drawn on a canvas with generous margins, then all frames of a kind are cropped
// to the union of what they cover, so that nothing is cut off and the frames stay aligned.
constexpr double kPadX = 0.25, kPadY = 0.45;

// Draws the fish on any cairo surface, its canvas (with the margins) at the origin.
void paintFishCanvas(cairo_t* cr, const Style& st, double phase, bool dead) {
    // Whole pixels, cut off rather than rounded. renderFish() sizes its image and paintFish()
    // finds the centre with the same expressions, so the three have to stay in step.
    int px = int(st.w * kPadX), py = int(st.h * kPadY);
    cairo_save(cr);
    cairo_translate(cr, px, py);
    FishCtx fc;
    fc.st = &st;
    fc.W = st.w;
    fc.H = st.h;
    // A small border keeps the fish off the edge of its nominal canvas. For the clownfish, 74 by
    // 46, m is 2.22: the fish runs from x = 2.22 to 71.78 around y = 23, with a half height of
    // 21.89.
    double m = std::max(2.0, st.w * 0.03);
    fc.x0 = m;
    fc.x1 = st.w - m;
    fc.cy = st.h / 2.0;
    fc.hh = st.h / 2.0 - m * 0.5;
    fc.phase = phase;
    fc.dead = dead;
    // In pixels, taken from the fish's length: 0.075 * 69.56 gives the clownfish 5.2 at the tail
    // tip and 2.2 times that when dead. A dead fish also ignores the phase passed in and uses one
    // fixed curl, so its picture is the same for any phase.
    fc.bend = st.bendAmp * (fc.x1 - fc.x0) * (dead ? 2.2 : 1.0);
    if (dead)
        fc.phase = kPi / 2;  // curled
    // Follows the cosine of the phase, from 1 at phase 0 to 0.72 at half a cycle, and so repeats
    // with the same period as the wave.
    fc.tailFlap = dead ? 0.85 : 0.86 + 0.14 * std::cos(phase);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);

    // From here on the order is the depth order: hook behind, fins, tail, body with its pattern
    // and shading, outline, overBody, mouth, eyes, hook front. Moving a step changes what covers
    // what.
    if (st.behind)
        st.behind(cr, fc);
    // fins behind the body
    for (const Fin& f : st.fins)
        if (!f.front)
            paintFin(cr, fc, f, f.shape != FinShape::Spiny);
    // The tail is painted after the fins, so it covers a fin that trails back over it.
    Poly tail = tailPoly(fc);
    if (!tail.empty())
        fillFin(cr, fc, tail, true);

    Poly body = bodyPoly(fc);
    double top = fc.cy - st.hTop * fc.hh, bot = fc.cy + st.hBot * fc.hh;
    pathPoly(cr, body);
    if (st.topView)
        setColor(cr, fc.col(st.side));
    else
        linearSource(cr, {0, top}, {0, bot},
                     {{0, fc.col(st.back)},
                      {0.45, fc.col(st.side)},
                      {0.72, fc.col(mix(st.side, st.belly, 0.6))},
                      {1, fc.col(st.belly)}});
    // The path is kept for the clip two lines below. Pattern and shading then stay within the
    // body, and the pattern comes first so that the light also falls on stripes and spots.
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    if (st.pattern)
        st.pattern(cr, fc);
    if (st.topView) {
        shadeFromAbove(cr, fc, body);
        if (st.gill > 0)
            gillsFromAbove(cr, fc);
    } else {
        sideShading(cr, fc, top, bot);
    }
    // The clip has to end before the outline is stroked, or the outer half of the line would be
    // cut away and the hooks that follow could not reach past the body.
    cairo_restore(cr);

    if (st.outline) {
        pathPoly(cr, body);
        cairo_set_line_width(cr, std::max(1.0, fc.hh * 0.045));
        setColor(cr, withAlpha(fc.col(darker(st.back, 0.55)), 0.85));
        cairo_stroke(cr);
    }
    if (st.overBody)
        st.overBody(cr, fc);
    for (const Fin& f : st.fins)
        if (f.front)
            paintFin(cr, fc, f, true);
    // Just side views get this short line near the snout. Kinds with a mouth of their own switch
    // it off and draw theirs in a hook.
    if (st.mouth && !st.topView) {
        double mv = (fc.topV(0.02) + fc.botV(0.02)) / 2 + 0.12;
        P a = fc.at(0.005, mv), b = fc.at(0.06, mv + 0.05);
        cairo_move_to(cr, a.x, a.y);
        cairo_curve_to(cr, a.x + (b.x - a.x) * 0.5, a.y + fc.hh * 0.04, b.x, b.y, b.x, b.y);
        cairo_set_line_width(cr, std::max(1.0, fc.hh * 0.04));
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColor(cr, withAlpha(fc.col(darker(st.back, 0.6)), 0.8));
        cairo_stroke(cr);
    }
    // The eyes come after overBody, so marks on the head cannot cover them, and before front,
    // whose fins and bill may.
    drawEyes(cr, fc);
    if (st.front)
        st.front(cr, fc);
    cairo_restore(cr);
}

// Returns the uncropped canvas with its margins: 110 by 86 pixels for the clownfish (74 + 2 * 18,
// 46 + 2 * 20). Frames of one style thus have the same size and origin, which the common crop in
// drawFish() relies on.
Image renderFish(const Style& st, double phase, bool dead) {
    int px = int(st.w * kPadX), py = int(st.h * kPadY);
    Image img(st.w + 2 * px, st.h + 2 * py);
    Ctx cr(img);
    paintFishCanvas(cr, st, phase, dead);
    return img;
}

// ---- patterns and decorations -------------------------------------------------------

// A vertical band across the body at u, width w (u units), drawn bent. bow sweeps its ends
// back by bow * v^2 (a chevron across the back of a top view).
void band(cairo_t* cr, const FishCtx& fc, double u, double w, Rgb c, Rgb edge, double edgeW,
          double wobble = 0.02, double bow = 0) {
    // The band runs from v = -1.2 to 1.2, beyond the body on both sides, and relies on the clip
    // that is active in a pattern hook. Its two edges wobble out of step, so the width varies
    // slightly unless wobble is 0.
    Poly p;
    for (int i = 0; i <= 16; ++i) {
        double v = -1.2 + 2.4 * i / 16;
        p.push_back(fc.raw(u - w / 2 + wobble * std::sin(v * 3) + bow * v * v, v));
    }
    for (int i = 16; i >= 0; --i) {
        double v = -1.2 + 2.4 * i / 16;
        p.push_back(fc.raw(u + w / 2 + wobble * std::sin(v * 3 + 1) + bow * v * v, v));
    }
    Poly wp = fc.warped(p);
    pathPoly(cr, wp);
    setColor(cr, fc.col(c));
    cairo_fill_preserve(cr);
    // With edgeW 0 the edge colour is ignored, and the path kept by the fill has to be dropped by
    // hand. Otherwise it would be added to whatever is drawn next.
    if (edgeW > 0) {
        cairo_set_line_width(cr, edgeW);
        setColor(cr, fc.col(edge));
        cairo_stroke(cr);
    } else {
        cairo_new_path(cr);
    }
}

// Random spots; mirrored repeats each one across the long axis (a top view).
void spots(cairo_t* cr, const FishCtx& fc, uint64_t seed, int n, double u0, double u1, double r0,
           double r1, Rgb c, bool mirrored = false) {
    // A new generator with a fixed seed for each call, so the spots sit at the same u and v in
    // every frame and move with the body instead of flickering. Each spot takes three numbers,
    // mirrored or not, so switching mirroring on does not rearrange them.
    Rng rng(seed);
    for (int i = 0; i < n; ++i) {
        double u = rng.uniform(u0, u1);
        double v = rng.uniform(-0.9, 0.9);
        double r = rng.uniform(r0, r1) * fc.hh;
        for (double side : {1.0, -1.0}) {
            if (side < 0 && !mirrored)
                break;
            P p = fc.at(u, side * v);
            setColor(cr, fc.col(c));
            cairo_arc(cr, p.x, p.y, r, 0, 2 * kPi);
            cairo_fill(cr);
        }
    }
}

void scales(cairo_t* cr, const FishCtx& fc, double u0, double u1, double size, Rgb c,
            double alpha) {
    cairo_set_line_width(cr, std::max(0.6, size * fc.hh * 0.12));
    setColor(cr, withAlpha(fc.col(c), alpha));
    // The spacing converted from half heights to u, so that scales are as far apart along the fish
    // as their size suggests on a canvas of any proportion. size must be above zero, since both
    // loops advance by it.
    double du = size * fc.hh / (fc.x1 - fc.x0);
    int row = 0;
    for (double v = -1.0; v <= 1.0; v += size * 0.8, ++row) {
        // Every other row starts half a scale later, like roof tiles. The rows cover the full
        // height regardless of the body's shape; the clip trims them.
        for (double u = u0 + (row % 2) * du * 0.5; u < u1; u += du) {
            P p = fc.at(u, v);
            double r = size * fc.hh * 0.55;
            // Without a new sub-path cairo would join each arc to the previous one with a straight
            // line. The half circle goes round the left side, so the scales open towards the tail.
            cairo_new_sub_path(cr);
            cairo_arc(cr, p.x, p.y, r, kPi * 0.5, kPi * 1.5);
        }
    }
    cairo_stroke(cr);
}

void lateralStripe(cairo_t* cr, const FishCtx& fc, double u0, double u1, double v, double w,
                   Rgb c) {
    // w is the half width in the middle of the stripe; the ends keep 0.3 of it. The centre line
    // has a constant v, so the stripe follows the bend but not the narrowing of the body.
    Poly p;
    for (int i = 0; i <= 20; ++i) {
        double u = u0 + (u1 - u0) * i / 20.0;
        double t = std::sin(kPi * i / 20.0);
        p.push_back(fc.raw(u, v - w * (0.3 + 0.7 * t)));
    }
    for (int i = 20; i >= 0; --i) {
        double u = u0 + (u1 - u0) * i / 20.0;
        double t = std::sin(kPi * i / 20.0);
        p.push_back(fc.raw(u, v + w * (0.3 + 0.7 * t)));
    }
    pathPoly(cr, fc.warped(p));
    setColor(cr, fc.col(c));
    cairo_fill(cr);
}

// Pectoral fin on the near side at (u, v), a small flapping paddle.
// side -1 mirrors it across the long axis (the far fin of a top view).
void pectoral(cairo_t* cr, const FishCtx& fc, double u, double v, double len, double wid,
              double baseAngle, Rgb c, Rgb e, double side = 1) {
    // Only the root follows the bend. The paddle is built flat round the origin, turned and moved
    // there, so it stays rigid while the body moves.
    P b = fc.at(u, side * v);
    // Beats at twice the swim phase: two strokes in each cycle, which still ends where it began. A
    // dead fish holds the fin at a fixed angle.
    double flap = fc.dead ? 0.6 : 0.35 * std::sin(fc.phase * 2);
    // side turns both the angle and the width round. Changing just one of them would give a
    // rotated fin instead of a mirrored one.
    double a = side * (baseAngle + flap);
    double L = len * fc.hh, Wd = side * wid * fc.hh;
    Poly p;
    std::vector<P> pts = {{0, -Wd * 0.3},        {L * 0.5, -Wd * 0.55}, {L, -Wd * 0.1},
                          {L * 0.95, Wd * 0.35}, {L * 0.45, Wd * 0.45}, {0, Wd * 0.3}};
    p = spline(pts, true, 8);
    p = transform(p, b, 1, a);
    pathPoly(cr, p);
    linearSource(cr, b, b + rotate({L, 0}, a),
                 {{0, fc.col(withAlpha(c, 0.95))}, {1, fc.col(withAlpha(e, 0.85))}});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, std::max(0.7, fc.hh * 0.025));
    setColor(cr, withAlpha(fc.col(darker(e, 0.4)), 0.7));
    cairo_stroke(cr);
    cairo_set_line_width(cr, std::max(0.5, fc.hh * 0.015));
    setColor(cr, withAlpha(fc.col(darker(c, 0.35)), 0.4));
    // Four rays at offsets of -0.18, -0.01, 0.16 and 0.33 of the width, stopping at 92 % of the
    // length so that they end inside the rounded tip. They turn by the same angle as the outline.
    for (int i = 1; i < 5; ++i) {
        P t = b + rotate({L * 0.92, Wd * (-0.35 + 0.17 * i)}, a);
        cairo_move_to(cr, b.x, b.y);
        cairo_line_to(cr, t.x, t.y);
    }
    cairo_stroke(cr);
}

// ---- the kinds ---------------------------------------------------------------------

Style clownfish() {  // fish_7, 15 coins
    Style s;
    s.w = 74, s.h = 46;
    s.back = hex(0xd9530f), s.side = hex(0xff8a1f), s.belly = hex(0xffb25a);
    s.fin = hex(0xff8a1f), s.finEdge = hex(0x1b1b1b), s.iris = hex(0xc04010);
    s.tail = Tail::Round, s.tailH = 0.55, s.hTop = 0.58, s.hBot = 0.52, s.uMax = 0.4;
    s.eyeR = 0.17, s.eyeV = -0.14, s.eyeU = 0.11;
    // A side view has no automatic pairs, so the dorsal fin and the two below are listed one by
    // one. They are painted behind the body; the pectoral fin is added by the front hook.
    s.fins = {{true, 0.22, 0.62, 0.32, 0.35, 0.04, FinShape::Round},
              {false, 0.42, 0.64, 0.26, 0.5, 0.05, FinShape::Round},
              {false, 0.24, 0.34, 0.22, 0.5, 0.04, FinShape::Round}};
    s.pattern = [](cairo_t* cr, const FishCtx& fc) {
        // Three white bands with black edges. The last, centred at 0.68, lies just ahead of the
        // tail base at 0.74.
        band(cr, fc, 0.2, 0.075, hex(0xffffff), hex(0x111111), std::max(1.2, fc.hh * 0.06));
        band(cr, fc, 0.45, 0.09, hex(0xffffff), hex(0x111111), std::max(1.2, fc.hh * 0.06));
        band(cr, fc, 0.68, 0.05, hex(0xffffff), hex(0x111111), std::max(1.2, fc.hh * 0.06));
    };
    s.front = [](cairo_t* cr, const FishCtx& fc) {
        pectoral(cr, fc, 0.28, 0.2, 0.4, 0.3, 0.6, hex(0xff9a30), hex(0x222222));
    };
    return s;
}

// The common side-view shark; the caller chooses size and colours. The generic gill line and mouth
// are switched off because overBody draws slits and a toothed mouth. The hooks read back and side
// from the style in the context, so they follow a caller's colours without being replaced.
Style sharkBase(int w, int h, Rgb back, Rgb side, Rgb belly) {
    Style s;
    s.w = w, s.h = h;
    s.back = back, s.side = side, s.belly = belly;
    s.fin = side, s.finEdge = darker(back, 0.2), s.iris = hex(0x101010);
    s.tail = Tail::Shark, s.tailH = 0.66, s.hTop = 0.38, s.hBot = 0.34, s.uMax = 0.3, s.qHead = 0.8,
    s.qTail = 1.3;
    s.tailBase = 0.76, s.stalk = 0.13, s.snout = 0.04;
    s.eyeR = 0.065, s.eyeU = 0.1, s.eyeV = -0.1, s.darkEye = true;
    s.gill = 0, s.mouth = false, s.bendAmp = 0.06, s.sheen = 0.3;
    s.fins = {{true, 0.3, 0.45, 0.62, 0.3, 0.12, FinShape::Pointed},
              {true, 0.63, 0.68, 0.18, 0.3, 0.03, FinShape::Pointed},
              {false, 0.56, 0.62, 0.2, 0.3, 0.04, FinShape::Pointed},
              {false, 0.64, 0.69, 0.14, 0.3, 0.03, FinShape::Pointed}};
    s.pattern = [](cairo_t* cr, const FishCtx& fc) {
        // countershaded white belly with a crisp wavy line
        Poly p;
        for (int i = 0; i <= 30; ++i) {
            double u = 0.76 * i / 30.0;
            // The upper edge of the pale belly swings between v = 0.03 and 0.09. The other corners
            // lie at v = 1.2, well outside the body, so the clip gives the area its lower edge.
            p.push_back(fc.raw(u, 0.06 + 0.03 * std::sin(u * 20)));
        }
        p.push_back(fc.raw(0.76, 1.2));
        p.push_back(fc.raw(0.0, 1.2));
        pathPoly(cr, fc.warped(p));
        linearSource(cr, fc.raw(0, 0.05), fc.raw(0, 0.4),
                     {{0, fc.col(hex(0xdfe8ee))}, {1, fc.col(hex(0xffffff))}});
        cairo_fill(cr);
    };
    s.overBody = [](cairo_t* cr, const FishCtx& fc) {
        // gill slits
        cairo_set_line_width(cr, std::max(1.0, fc.hh * 0.03));
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColor(cr, withAlpha(fc.col(darker(fc.st->back, 0.5)), 0.6));
        for (int i = 0; i < 5; ++i) {
            // Five slits, 0.022 apart, from u = 0.20 to 0.288. The curve's control points lie 2
            // pixels further left, which bows each slit towards the head.
            double u = 0.2 + i * 0.022;
            P a = fc.at(u, -0.12), b = fc.at(u + 0.008, 0.14);
            cairo_move_to(cr, a.x, a.y);
            cairo_curve_to(cr, a.x - 2, (a.y + b.y) / 2, b.x - 2, (a.y + b.y) / 2, b.x, b.y);
        }
        cairo_stroke(cr);
        // mouth line with a row of teeth
        Poly m = fc.warped(
            spline({fc.raw(0.03, 0.16), fc.raw(0.08, 0.22), fc.raw(0.14, 0.2)}, false, 8));
        pathPoly(cr, m, false);
        cairo_set_line_width(cr, std::max(1.2, fc.hh * 0.035));
        setColor(cr, fc.col(hex(0x402830)));
        cairo_stroke(cr);
        setColor(cr, fc.col(hex(0xffffff)));
        for (int i = 0; i < 5; ++i) {
            // The teeth hang from the mouth line with their bases near v = 0.19. They are placed
            // with at(), so they stay on the lip, which is bent by the same wave.
            double u = 0.045 + i * 0.02;
            P a = fc.at(u, 0.19), b = fc.at(u + 0.006, 0.25), c = fc.at(u + 0.012, 0.195);
            cairo_move_to(cr, a.x, a.y);
            cairo_line_to(cr, b.x, b.y);
            cairo_line_to(cr, c.x, c.y);
            cairo_close_path(cr);
        }
        cairo_fill(cr);
        // nostril
        P n = fc.at(0.03, -0.02);
        setColor(cr, withAlpha(fc.col(darker(fc.st->back, 0.6)), 0.7));
        cairo_arc(cr, n.x, n.y, std::max(0.8, fc.hh * 0.025), 0, 2 * kPi);
        cairo_fill(cr);
    };
    s.front = [](cairo_t* cr, const FishCtx& fc) {
        // the pectoral fin: a long swept-back triangle with a curved leading edge
        double flap = fc.dead ? 0.12 : 0.035 * std::sin(fc.phase);
        P b1 = fc.at(0.235, 0.1), b2 = fc.at(0.33, 0.24), tip = fc.at(0.37 + flap, 0.86);
        cairo_move_to(cr, b1.x, b1.y);
        cairo_curve_to(cr, b1.x + (tip.x - b1.x) * 0.2, b1.y + (tip.y - b1.y) * 0.6,
                       tip.x - (tip.x - b1.x) * 0.25, tip.y - 2, tip.x, tip.y);
        cairo_curve_to(cr, tip.x - (tip.x - b2.x) * 0.1, tip.y - (tip.y - b2.y) * 0.5,
                       b2.x + (tip.x - b2.x) * 0.2, b2.y + (tip.y - b2.y) * 0.25, b2.x, b2.y);
        cairo_close_path(cr);
        linearSource(cr, b1, tip,
                     {{0, fc.col(fc.st->side)}, {1, fc.col(darker(fc.st->back, 0.1))}});
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, std::max(1.0, fc.hh * 0.03));
        setColor(cr, withAlpha(fc.col(darker(fc.st->back, 0.5)), 0.8));
        cairo_stroke(cr);
    };
    return s;
}

Style sharkPurple() {  // shark_purple, 100 coins
    Style s = sharkBase(230, 110, hex(0x4a2470), hex(0x8a58c0), hex(0xe0d8f0));
    // The capture copies the shark's own pattern before the assignment replaces it. Calling
    // s.pattern from inside would not reach that original. The spots come second, so they also lie
    // on the white belly.
    s.pattern = [p = s.pattern](cairo_t* cr, const FishCtx& fc) {
        p(cr, fc);
        spots(cr, fc, 77, 14, 0.25, 0.72, 0.025, 0.045, hex(0xc8a8ff, 0.55));
    };
    return s;
}

// Drawn from above but on the side-view path: topView stays false, so nothing is mirrored for it.
// The hook behind paints wings, horns and whip tail, and the generic body becomes the slim trunk
// on top. With bendAmp 0 there is no wave; the motion comes from the wings and the tail.
Style ray() {  // fish_8, 50 coins: a manta seen from above, flapping
    Style s;
    s.w = 150, s.h = 130;
    s.back = hex(0x1c2440), s.side = hex(0x34466e), s.belly = hex(0x5a6c94);
    s.fin = hex(0x34466e), s.finEdge = hex(0x141a30), s.iris = hex(0x101010);
    s.tail = Tail::None, s.hTop = 0.2, s.hBot = 0.2, s.uMax = 0.3, s.tailBase = 0.56,
    s.stalk = 0.05;
    s.eyeR = 0.045, s.eyeU = 0.07, s.eyeV = -0.12;
    s.mouth = false, s.gill = 0, s.bendAmp = 0.0;
    s.behind = [](cairo_t* cr, const FishCtx& fc) {
        double beat = fc.dead ? 0.2 : std::sin(fc.phase);
        // whip tail
        P t0 = fc.at(0.5, 0), t1 = fc.at(0.75, 0.05 * beat), t2 = fc.at(1.0, -0.08 * beat);
        cairo_move_to(cr, t0.x, t0.y);
        cairo_curve_to(cr, t1.x, t1.y, t1.x + 10, t1.y, t2.x, t2.y);
        cairo_set_line_width(cr, std::max(1.5, fc.hh * 0.035));
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColor(cr, fc.col(hex(0x1c2440)));
        cairo_stroke(cr);
        // the two wings: tips swing forward/back and the span breathes
        double span = 0.97 - 0.2 * (0.5 + 0.5 * beat);
        double sweep = 0.1 * beat;
        Poly wing;
        // The points go round the whole animal: out along one wing, in to the tail root and back
        // along the other. The two halves have to mirror each other in v. raw() suffices since
        // there is no wave to follow.
        std::vector<P> pts = {fc.raw(0.08, 0),
                              fc.raw(0.18, -span * 0.55),
                              fc.raw(0.34 + sweep, -span),
                              fc.raw(0.44 + sweep, -span * 0.88),
                              fc.raw(0.42, -span * 0.45),
                              fc.raw(0.56, -0.06),
                              fc.raw(0.58, 0),
                              fc.raw(0.56, 0.06),
                              fc.raw(0.42, span * 0.45),
                              fc.raw(0.44 + sweep, span * 0.88),
                              fc.raw(0.34 + sweep, span),
                              fc.raw(0.18, span * 0.55)};
        wing = spline(pts, true, 10);
        pathPoly(cr, wing);
        radialSource(
            cr, fc.raw(0.3, 0), 0, fc.raw(0.3, 0), fc.hh * 1.1,
            {{0, fc.col(hex(0x3c507c))}, {0.6, fc.col(hex(0x26345a))}, {1, fc.col(hex(0x111830))}});
        cairo_fill_preserve(cr);
        cairo_save(cr);
        cairo_clip(cr);
        // white shoulder patches and spots
        for (int side = -1; side <= 1; side += 2) {
            // The patches scale with span, so they spread and shrink with the wings instead of
            // sliding over them. They are clipped to the wing outline.
            Poly p = spline({fc.raw(0.16, side * 0.2), fc.raw(0.26, side * 0.5 * span),
                             fc.raw(0.36, side * 0.55 * span), fc.raw(0.3, side * 0.25)},
                            true, 8);
            pathPoly(cr, p);
            setColor(cr, fc.col(hex(0xd8e0f0, 0.85)));
            cairo_fill(cr);
        }
        spots(cr, fc, 5, 14, 0.12, 0.5, 0.02, 0.04, hex(0xc0d0f0, 0.5));
        linearSource(cr, fc.raw(0, -1), fc.raw(0, 1),
                     {{0, {0, 0, 0, 0.25}}, {0.5, {1, 1, 1, 0.12}}, {1, {0, 0, 0, 0.25}}});
        cairo_paint(cr);
        cairo_restore(cr);
        pathPoly(cr, wing);
        cairo_set_line_width(cr, std::max(1.0, fc.hh * 0.025));
        setColor(cr, fc.col(hex(0x0a0e20)));
        cairo_stroke(cr);
        // cephalic horns
        for (int side = -1; side <= 1; side += 2) {
            Poly h = spline({fc.raw(0.1, side * 0.08), fc.raw(0.0, side * 0.12),
                             fc.raw(0.01, side * 0.2), fc.raw(0.1, side * 0.17)},
                            true, 6);
            pathPoly(cr, h);
            setColor(cr, fc.col(hex(0x26345a)));
            cairo_fill_preserve(cr);
            setColor(cr, fc.col(hex(0x0a0e20)));
            // The line width is still the one set for the wing outline, so horns and wings get
            // matching edges.
            cairo_stroke(cr);
        }
    };
    s.outline = true;
    s.front = [](cairo_t* cr, const FishCtx& fc) {
        // second eye (seen from above both show)
        const Style& st = *fc.st;
        // The generic code draws one eye at eyeV; this adds the other on the opposite side of the
        // axis, with the pupil shifted towards the snout.
        P c = fc.at(st.eyeU, -st.eyeV);
        double r = st.eyeR * fc.hh;
        if (fc.dead)
            return;
        setColor(cr, hex(0xffffff));
        cairo_arc(cr, c.x, c.y, r * 1.15, 0, 2 * kPi);
        cairo_fill(cr);
        setColor(cr, hex(0x0a0a12));
        cairo_arc(cr, c.x - r * 0.2, c.y, r * 0.6, 0, 2 * kPi);
        cairo_fill(cr);
    };
    return s;
}

Style goldfish() {  // gold_fish: the golden gift fish
    Style s;
    s.w = 120, s.h = 92;
    s.back = hex(0xc07800), s.side = hex(0xffc21a), s.belly = hex(0xfff2a0);
    s.fin = hex(0xffd850, 0.9), s.finEdge = hex(0xffa000, 0.85), s.iris = hex(0x402000);
    s.tail = Tail::Double, s.tailH = 0.95, s.hTop = 0.5, s.hBot = 0.55, s.uMax = 0.35,
    s.qHead = 0.45, s.qTail = 0.9;
    // The body takes up barely more than half the length, which leaves 0.48 for the two flowing
    // tail lobes.
    s.tailBase = 0.52, s.stalk = 0.28;
    s.eyeR = 0.16, s.eyeU = 0.08, s.eyeV = -0.15;
    s.sheen = 0.55;
    s.fins = {{true, 0.14, 0.44, 0.42, 0.45, 0.12, FinShape::Sail},
              {false, 0.34, 0.5, 0.4, 0.5, 0.1, FinShape::Round}};
    s.pattern = [](cairo_t* cr, const FishCtx& fc) {
        scales(cr, fc, 0.14, 0.52, 0.2, hex(0xfff8c0), 0.6);
    };
    s.front = [](cairo_t* cr, const FishCtx& fc) {
        pectoral(cr, fc, 0.18, 0.3, 0.4, 0.3, 0.8, hex(0xffe070), hex(0xffa000));
        if (fc.dead)
            return;
        // sparkles: the gift fish glitters
        Rng rng(99);
        for (int i = 0; i < 5; ++i) {
            double u = rng.uniform(0.1, 0.9), v = rng.uniform(-0.8, 0.8);
            double k = 0.5 + 0.5 * std::sin(fc.phase + i * 1.7);
            P p = fc.at(u, v);
            double r = fc.hh * 0.12 * k;
            setColor(cr, {1, 1, 0.85, 0.9 * k});
            starPath(cr, p, r, r * 0.25, 4, 0);
            cairo_fill(cr);
        }
    };
    return s;
}

// ---- the kinds seen from above -------------------------------------------------------

// Both pectoral fins of a top view; (u, v) is the root of the lower one.
void pectoralPair(cairo_t* cr, const FishCtx& fc, double u, double v, double len, double wid,
                  double baseAngle, Rgb c, Rgb e) {
    for (double side : {-1.0, 1.0})
        pectoral(cr, fc, u, v, len, wid, baseAngle, c, e, side);
}

// A fin standing up from the back, seen from above: a narrow lens along the ridge.
void ridgeFin(cairo_t* cr, const FishCtx& fc, double u0, double u1, double halfWidth, Rgb c) {
    // The lens is widest where t to the power 0.7 is 0.5, at about 37 % of its length, so it is
    // fuller in front and drawn out behind. Its ends meet in points on the axis. The gradient runs
    // between the bent end points, dark in front and light at the rear.
    Poly p;
    for (int i = 0; i <= 16; ++i) {
        double t = i / 16.0;
        p.push_back(fc.raw(u0 + (u1 - u0) * t, -halfWidth * std::sin(kPi * std::pow(t, 0.7))));
    }
    for (int i = 16; i >= 0; --i) {
        double t = i / 16.0;
        p.push_back(fc.raw(u0 + (u1 - u0) * t, halfWidth * std::sin(kPi * std::pow(t, 0.7))));
    }
    Poly w = fc.warped(p);
    pathPoly(cr, w);
    P a = fc.at(u0, 0), b = fc.at(u1, 0);
    linearSource(cr, a, b,
                 {{0, fc.col(darker(c, 0.35))}, {0.4, fc.col(c)}, {1, fc.col(lighter(c, 0.25))}});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, std::max(0.8, fc.hh * 0.02));
    setColor(cr, withAlpha(fc.col(darker(c, 0.6)), 0.8));
    cairo_stroke(cr);
}

// A stripe along each flank at distance v from the long axis.
void flankStripes(cairo_t* cr, const FishCtx& fc, double u0, double u1, double v, double w, Rgb c) {
    for (double side : {-1.0, 1.0})
        lateralStripe(cr, fc, u0, u1, side * v, w, c);
}

// A spread fan of spines with a membrane, rooted at (u, v) on one side (side = +-1).
void spineFan(cairo_t* cr, const FishCtx& fc, double u, double v, double side, double reach,
              double a0, double a1, int n, Rgb membrane, Rgb spine) {
    // The root follows the body's bend, but the spines themselves are straight and turn as a whole
    // with the flap. side mirrors the angles.
    P b = fc.at(u, side * v);
    double flap = fc.dead ? 0.25 : 0.16 * std::sin(fc.phase + 0.6);
    // Membrane, spines and white bands take their end points from here, so they always agree. The
    // length varies between 0.76 and 1 times reach, which gives the fan a ragged edge. n is the
    // number of gaps and must be above zero: 13 gives 14 spines.
    auto tip = [&](int k) {
        double a = side * (a0 + (a1 - a0) * k / n + flap);
        return b + rotate({fc.hh * reach * (0.88 + 0.12 * std::sin(k * 1.3)), 0}, a);
    };
    cairo_move_to(cr, b.x, b.y);
    for (int k = 0; k <= n; ++k) {
        P t = tip(k);
        cairo_line_to(cr, t.x, t.y);
    }
    cairo_close_path(cr);
    radialSource(cr, b, 0, b, fc.hh * reach,
                 {{0, fc.col(lighter(membrane, 0.5))}, {1, fc.col(membrane)}});
    cairo_fill(cr);
    for (int k = 0; k <= n; ++k) {
        P t = tip(k);
        cairo_move_to(cr, b.x, b.y);
        cairo_line_to(cr, t.x, t.y);
    }
    cairo_set_line_width(cr, std::max(0.8, fc.hh * 0.025));
    setColor(cr, fc.col(spine));
    cairo_stroke(cr);
    // white bands across the spines
    cairo_set_line_width(cr, std::max(0.8, fc.hh * 0.03));
    setColor(cr, withAlpha(fc.col(hex(0xfff4ec)), 0.8));
    for (int k = 0; k <= n; ++k) {
        P t = tip(k);
        // Two short dashes on each spine, starting at 45 % and 75 % of its length and each 8 %
        // long. Next to each other they read as two rings across the fan.
        for (double f : {0.45, 0.75}) {
            P q = lerp(b, t, f), r = lerp(b, t, f + 0.08);
            cairo_move_to(cr, q.x, q.y);
            cairo_line_to(cr, r.x, r.y);
        }
    }
    cairo_stroke(cr);
}

// The starting point for the mirrored top views. Both half heights get one value and the snout
// offset stays 0, which is what makes body, tail and bands symmetric about the axis. The gill
// lines are off until a kind sets gill again.
Style topStyle(int w, int h, double halfWidth) {
    Style s;
    s.topView = true;
    s.w = w, s.h = h;
    s.hTop = s.hBot = halfWidth;
    s.gill = 0, s.mouth = false;
    s.bendAmp = 0.085;
    return s;
}

Style minnow() {  // fish_6, 10 coins (the smallest)
    Style s = topStyle(64, 34, 0.34);
    s.back = hex(0xc6ea78), s.side = hex(0x78b040), s.belly = hex(0x2c5a24);
    s.fin = hex(0xd8f07a, 0.9), s.finEdge = hex(0x8fc23a), s.iris = hex(0x3a6a20);
    s.tail = Tail::Fork, s.tailH = 0.62, s.uMax = 0.32, s.qTail = 0.9;
    s.eyeR = 0.13, s.eyeU = 0.1, s.eyeV = 0.19;
    s.fins = {{true, 0.22, 0.32, 0.4, 0.3, 0.12, FinShape::Pointed},
              {true, 0.5, 0.58, 0.22, 0.3, 0.06, FinShape::Pointed}};
    s.pattern = [](cairo_t* cr, const FishCtx& fc) {
        // The same stripe twice: first broad and blue, then narrower and pale in its middle, which
        // leaves a blue border on each side. In the other order the pale line would be covered.
        flankStripes(cr, fc, 0.12, 0.74, 0.2, 0.05, hex(0x2a9ad8));
        flankStripes(cr, fc, 0.14, 0.72, 0.2, 0.02, hex(0xaef2ff));
    };
    s.overBody = [](cairo_t* cr, const FishCtx& fc) {
        ridgeFin(cr, fc, 0.36, 0.5, 0.06, hex(0x5a9a38));
    };
    return s;
}

Style blueTang() {  // fish_2, 20 coins: blue with the dark palette mark, yellow tail
    Style s = topStyle(80, 50, 0.5);
    s.back = hex(0x5aa8ff), s.side = hex(0x2a70e8), s.belly = hex(0x0c1c60);
    s.fin = hex(0xffd21a), s.finEdge = hex(0xd09010), s.iris = hex(0x202060);
    s.tail = Tail::Fork, s.tailH = 0.6, s.uMax = 0.42, s.qHead = 0.5, s.qTail = 0.9,
    s.tailBase = 0.76;
    s.eyeR = 0.15, s.eyeU = 0.13, s.eyeV = 0.3;
    s.pattern = [](cairo_t* cr, const FishCtx& fc) {
        // the palette mark: a dark loop down both flanks, closing at the tail root
        flankStripes(cr, fc, 0.14, 0.74, 0.24, 0.13, hex(0x0b1030));
        // The yellow patch is painted after the dark stripes and covers their rear ends. It runs
        // to u = 0.8, past the tail base at 0.76, where the body edges hold the stalk's thickness.
        pathPoly(cr, axisBand(fc, 0.6, 0.8, 0.9));
        setColor(cr, fc.col(hex(0xffd21a)));
        cairo_fill(cr);
    };
    s.overBody = [](cairo_t* cr, const FishCtx& fc) {
        ridgeFin(cr, fc, 0.14, 0.7, 0.07, hex(0x2050c0));
    };
    s.front = [](cairo_t* cr, const FishCtx& fc) {
        pectoralPair(cr, fc, 0.28, 0.32, 0.42, 0.26, 0.75, hex(0xffd21a), hex(0xe0a010));
    };
    return s;
}

Style angelfish() {  // fish_9, 40 coins: striped, long swept sails on both sides
    Style s = topStyle(92, 92, 0.3);
    s.back = hex(0xfff4a0), s.side = hex(0xf2d83a), s.belly = hex(0x7a6410);
    s.fin = hex(0xfaea80, 0.92), s.finEdge = hex(0x6a5a18), s.iris = hex(0xb03010);
    s.tail = Tail::Fan, s.tailH = 0.36, s.uMax = 0.36, s.qHead = 0.6, s.qTail = 0.8,
    s.tailBase = 0.72, s.stalk = 0.2;
    s.eyeR = 0.11, s.eyeU = 0.12, s.eyeV = 0.18;
    s.bendAmp = 0.06;
    // One entry gives both sails. The tip lies at u = 0.18 + 0.38 * 0.75 + 0.26 = 0.725, behind
    // the base, and the filaments drawn by the hook behind start near it at u = 0.7.
    s.fins = {{true, 0.18, 0.56, 0.72, 0.75, 0.26, FinShape::Pointed}};
    s.pattern = [](cairo_t* cr, const FishCtx& fc) {
        // No wobble and a bow of 0.08, so the bands are clean chevrons, symmetric about the axis,
        // whose ends trail towards the tail. The wobble would shift the two halves differently.
        band(cr, fc, 0.2, 0.06, hex(0x1a1a20), hex(0), 0, 0.0, 0.08);
        band(cr, fc, 0.4, 0.08, hex(0x1a1a20), hex(0), 0, 0.0, 0.08);
        band(cr, fc, 0.6, 0.07, hex(0x1a1a20), hex(0), 0, 0.0, 0.08);
    };
    s.behind = [](cairo_t* cr, const FishCtx& fc) {
        // the long trailing filaments behind the sails
        double sw = fc.dead ? 0.4 : std::sin(fc.phase);
        for (double side : {-1.0, 1.0}) {
            // side multiplies the sway as well, so the two filaments spread and close together
            // rather than both swinging the same way.
            P a = fc.at(0.7, side * 0.86), b = fc.at(0.98, side * (0.9 + 0.06 * sw));
            cairo_move_to(cr, a.x, a.y);
            cairo_curve_to(cr, a.x + fc.hh * 0.3, a.y + side * fc.hh * 0.15, b.x - fc.hh * 0.2, b.y,
                           b.x, b.y);
        }
        cairo_set_line_width(cr, std::max(1.0, fc.hh * 0.04));
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColor(cr, fc.col(hex(0xe8d050)));
        cairo_stroke(cr);
    };
    s.front = [](cairo_t* cr, const FishCtx& fc) {
        pectoralPair(cr, fc, 0.3, 0.22, 0.26, 0.14, 0.7, hex(0xfff0a0), hex(0xd0b040));
    };
    return s;
}

Style lionfish() {  // fish_3, 80 coins: banded, great fan fins spread both sides
    Style s = topStyle(136, 104, 0.3);
    s.back = hex(0xff9070), s.side = hex(0xd8502a), s.belly = hex(0x5a0a08);
    s.fin = hex(0xffb0a0, 0.85), s.finEdge = hex(0xb02818, 0.9), s.iris = hex(0xd02010);
    s.tail = Tail::Fan, s.tailH = 0.4, s.uMax = 0.3, s.tailBase = 0.76;
    s.eyeR = 0.1, s.eyeU = 0.1, s.eyeV = 0.2;
    s.bendAmp = 0.06;
    s.pattern = [](cairo_t* cr, const FishCtx& fc) {
        // Pale bands start at 0.06 and dark ones at 0.10, both 0.08 apart, so each dark band falls
        // midway between two pale ones.
        for (int i = 0; i < 9; ++i)
            band(cr, fc, 0.06 + i * 0.08, 0.028, hex(0xfff2e8), hex(0), 0, 0.0, 0.06);
        for (int i = 0; i < 8; ++i)
            band(cr, fc, 0.1 + i * 0.08, 0.02, hex(0x5a0a08), hex(0), 0, 0.0, 0.06);
    };
    s.behind = [](cairo_t* cr, const FishCtx& fc) {
        for (double side : {-1.0, 1.0}) {
            // The fans are painted behind the body, which hides their roots. Angles from 0.3 to
            // 1.6 over 13 gaps put the spines 0.1 radians apart.
            spineFan(cr, fc, 0.3, 0.2, side, 0.95, 0.3, 1.6, 13, hex(0xe05a40, 0.75),
                     hex(0x8a1a10));
        }
    };
    s.overBody = [](cairo_t* cr, const FishCtx& fc) {
        // the venomous dorsal spines, splayed along the back
        for (int i = 0; i < 9; ++i) {
            double u = 0.18 + i * 0.05;
            for (double side : {-1.0, 1.0}) {
                // The ends lie at v = 0.36, beyond the body's half width of 0.3. They can stick
                // out because overBody runs after the body clip has ended.
                P a = fc.at(u, 0), b = fc.at(u + 0.06, side * 0.36);
                cairo_move_to(cr, a.x, a.y);
                cairo_line_to(cr, b.x, b.y);
            }
        }
        cairo_set_line_width(cr, std::max(0.8, fc.hh * 0.025));
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColor(cr, fc.col(hex(0x6a1008)));
        cairo_stroke(cr);
    };
    return s;
}

Style puffer() {  // fish_1, 30 coins: round and spiky
    Style s = topStyle(86, 66, 0.72);
    s.back = hex(0xf6dc88), s.side = hex(0xd8b04a), s.belly = hex(0x6a4a18);
    s.fin = hex(0xf0d070, 0.9), s.finEdge = hex(0xa07820), s.iris = hex(0x208020);
    s.tail = Tail::Round, s.tailH = 0.34, s.uMax = 0.42, s.qHead = 0.4, s.qTail = 0.6;
    s.tailBase = 0.8, s.stalk = 0.12, s.tailLen = 0.9;
    s.eyeR = 0.16, s.eyeU = 0.16, s.eyeV = 0.4;
    s.bendAmp = 0.035;
    s.pattern = [](cairo_t* cr, const FishCtx& fc) {
        spots(cr, fc, 11, 14, 0.1, 0.7, 0.035, 0.07, hex(0x4a3010, 0.75), true);
    };
    s.behind = [](cairo_t* cr, const FishCtx& fc) {
        // spines all round the outline
        const Style& st = *fc.st;
        for (int i = 1; i < 16; ++i) {
            // Fifteen spines on each side, from u = 0.047 to 0.706, which keeps them clear of the
            // snout and the tail root.
            double u = st.tailBase * i / 17.0;
            for (int side = 0; side < 2; ++side) {
                double v = side ? fc.botV(u) : fc.topV(u);
                double d = side ? 1 : -1;
                // Each spine starts 0.08 inside the outline and ends 0.2 outside it, leaning
                // slightly back. As the hook runs before the body is painted, the feet are hidden
                // and the spines appear to grow out of the skin.
                P b1 = fc.at(u - 0.02, v - d * 0.08), b2 = fc.at(u + 0.02, v - d * 0.08),
                  t = fc.at(u + 0.03, v + d * 0.2);
                cairo_move_to(cr, b1.x, b1.y);
                cairo_line_to(cr, t.x, t.y);
                cairo_line_to(cr, b2.x, b2.y);
                cairo_close_path(cr);
            }
        }
        setColor(cr, fc.col(hex(0xb8903a)));
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 0.8);
        setColor(cr, fc.col(hex(0x5a4010)));
        cairo_stroke(cr);
    };
    s.front = [](cairo_t* cr, const FishCtx& fc) {
        pectoralPair(cr, fc, 0.32, 0.6, 0.3, 0.24, 0.9, hex(0xfff0a0), hex(0xc09030));
        // pursed lips
        P m = fc.at(0.005, 0);
        setColor(cr, fc.col(hex(0xf09070)));
        cairo_save(cr);
        cairo_translate(cr, m.x + 1, m.y);
        cairo_scale(cr, fc.hh * 0.06, fc.hh * 0.1);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        // The axes are restored before the fill; the ellipse is already in the path. Its half
        // sizes are 0.06 and 0.1 of the half height.
        cairo_restore(cr);
        cairo_fill(cr);
    };
    return s;
}

Style angler() {  // fish_4, 60 coins: broad flat head, teeth, glowing lure
    Style s = topStyle(124, 100, 0.66);
    s.back = hex(0x9a7ab8), s.side = hex(0x5a3a78), s.belly = hex(0x1c0c2c);
    s.fin = hex(0x6a4a88, 0.9), s.finEdge = hex(0x201030), s.iris = hex(0xe8d020);
    s.tail = Tail::Round, s.tailH = 0.34, s.uMax = 0.24, s.qHead = 0.3, s.qTail = 1.5,
    s.tailBase = 0.78, s.stalk = 0.14;
    s.eyeR = 0.1, s.eyeU = 0.2, s.eyeV = 0.24;
    s.bendAmp = 0.06;
    s.fins = {{true, 0.3, 0.42, 0.34, 0.5, 0.1, FinShape::Round}};
    s.pattern = [](cairo_t* cr, const FishCtx& fc) {
        spots(cr, fc, 41, 10, 0.2, 0.72, 0.03, 0.06, hex(0x9a80c8, 0.55), true);
    };
    s.overBody = [](cairo_t* cr, const FishCtx& fc) {
        // the wide mouth along the front edge, with a row of teeth
        Poly m;
        // A crescent built from two parabolas. The front edge is at u = 0.01 on the axis and at
        // 0.11 at its ends, so the mouth wraps round the broad head; the rear edge lies 0.04
        // further back and is a little narrower.
        for (int i = 0; i <= 24; ++i) {
            double t = -1 + 2 * i / 24.0;
            m.push_back(fc.raw(0.01 + 0.1 * t * t, 0.56 * t));
        }
        for (int i = 24; i >= 0; --i) {
            double t = -1 + 2 * i / 24.0;
            m.push_back(fc.raw(0.05 + 0.1 * t * t, 0.5 * t));
        }
        pathPoly(cr, fc.warped(m));
        setColor(cr, fc.col(hex(0x180818)));
        cairo_fill(cr);
        setColor(cr, fc.col(hex(0xf8f4e8)));
        for (int i = 0; i < 11; ++i) {
            // Eleven teeth at even steps from -0.85 to 0.85, leaving the corners of the mouth
            // free. They use the same 0.1 * t * t as the lips, so the row follows the curve if
            // both are changed together.
            double t = -0.85 + 1.7 * i / 10.0;
            P a = fc.at(0.02 + 0.1 * t * t, 0.53 * t - 0.04),
              b = fc.at(0.065 + 0.1 * t * t, 0.53 * t),
              c = fc.at(0.02 + 0.1 * t * t, 0.53 * t + 0.04);
            cairo_move_to(cr, a.x, a.y);
            cairo_line_to(cr, b.x, b.y);
            cairo_line_to(cr, c.x, c.y);
            cairo_close_path(cr);
        }
        cairo_fill(cr);
    };
    s.front = [](cairo_t* cr, const FishCtx& fc) {
        // the lure on its stalk, reaching forward over the mouth
        P base = fc.at(0.16, 0);
        double sway = fc.dead ? 0.35 : 0.18 * std::sin(fc.phase);
        // u = -0.06 lies ahead of the snout. On this canvas that is about x = -3.3, inside the
        // 31-pixel margin that paintFishCanvas() leaves on the left.
        P tip = fc.at(-0.06, sway);
        cairo_move_to(cr, base.x, base.y);
        cairo_curve_to(cr, base.x - fc.hh * 0.3, base.y, tip.x + fc.hh * 0.25,
                       tip.y - fc.hh * sway * 0.5, tip.x, tip.y);
        cairo_set_line_width(cr, std::max(1.2, fc.hh * 0.04));
        setColor(cr, fc.col(hex(0x3a2050)));
        cairo_stroke(cr);
        if (!fc.dead)
            glow(cr, tip, fc.hh * 0.3, hex(0xfff890, 0.85));
        radialSource(cr, tip, 0, tip, fc.hh * 0.1,
                     {{0, fc.col(hex(0xffffff))}, {1, fc.col(hex(0xf0e040))}});
        cairo_arc(cr, tip.x, tip.y, fc.hh * 0.09, 0, 2 * kPi);
        cairo_fill(cr);
    };
    return s;
}

Style sharkBlue() {  // shark_blue, 200 coins, the biggest
    Style s = topStyle(300, 128, 0.34);
    s.back = hex(0x7aa8d8), s.side = hex(0x3a6a9e), s.belly = hex(0x0e2444);
    s.fin = hex(0x3a6a9e), s.finEdge = hex(0x12305a), s.iris = hex(0x101010);
    s.tail = Tail::Fork, s.tailH = 0.66, s.uMax = 0.32, s.qHead = 1.0, s.qTail = 1.3;
    s.tailBase = 0.76, s.stalk = 0.16;
    s.eyeR = 0.055, s.eyeU = 0.09, s.eyeV = 0.13, s.darkEye = true;
    s.bendAmp = 0.06, s.sheen = 0.3;
    s.fins = {{true, 0.56, 0.63, 0.22, 0.3, 0.08, FinShape::Pointed}};
    s.overBody = [](cairo_t* cr, const FishCtx& fc) {
        // five gill slits on each side
        cairo_set_line_width(cr, std::max(1.0, fc.hh * 0.025));
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColor(cr, withAlpha(fc.col(darker(fc.st->side, 0.55)), 0.7));
        for (double side : {-1.0, 1.0})
            for (int i = 0; i < 5; ++i) {
                double u = 0.17 + i * 0.022;
                // The slits are measured from the actual edge at their u, from 55 % to 95 % of it,
                // so they stay on the flank where the head widens from one slit to the next.
                double edge = std::abs(fc.topV(u));
                P a = fc.at(u, side * edge * 0.55), b = fc.at(u + 0.01, side * edge * 0.95);
                cairo_move_to(cr, a.x, a.y);
                cairo_line_to(cr, b.x, b.y);
            }
        cairo_stroke(cr);
        // the dorsal fin and the small second dorsal along the ridge
        ridgeFin(cr, fc, 0.3, 0.48, 0.09, hex(0x224a7a));
        ridgeFin(cr, fc, 0.63, 0.7, 0.04, hex(0x224a7a));
    };
    s.behind = [](cairo_t* cr, const FishCtx& fc) {
        // the pectoral fins: long swept-back blades spread to each side
        double flap = fc.dead ? 0.1 : 0.03 * std::sin(fc.phase);
        for (double side : {-1.0, 1.0}) {
            // Both blades get the same flap along u, so the pair sweeps forward and back together.
            // The roots at v = 0.24 and 0.28 lie under the body, which is painted afterwards.
            P b1 = fc.at(0.21, side * 0.24), b2 = fc.at(0.34, side * 0.28),
              tip = fc.at(0.45 + flap, side * 0.98);
            cairo_move_to(cr, b1.x, b1.y);
            cairo_curve_to(cr, b1.x + (tip.x - b1.x) * 0.15, b1.y + (tip.y - b1.y) * 0.6,
                           tip.x - (tip.x - b1.x) * 0.25, tip.y - side * 2, tip.x, tip.y);
            cairo_curve_to(cr, tip.x - (tip.x - b2.x) * 0.1, tip.y - (tip.y - b2.y) * 0.5,
                           b2.x + (tip.x - b2.x) * 0.2, b2.y + (tip.y - b2.y) * 0.25, b2.x, b2.y);
            cairo_close_path(cr);
            linearSource(cr, b1, tip, {{0, fc.col(hex(0x4a7aae))}, {1, fc.col(hex(0x1a3a66))}});
            cairo_fill_preserve(cr);
            cairo_set_line_width(cr, std::max(1.0, fc.hh * 0.025));
            setColor(cr, withAlpha(fc.col(hex(0x0a2048)), 0.8));
            cairo_stroke(cr);
        }
    };
    return s;
}

Style swordfish() {  // fish_10, 60 coins: long flat bill, sickle fins, big crescent tail
    Style s = topStyle(176, 72, 0.26);
    s.back = hex(0x9ac8c8), s.side = hex(0x2e6470), s.belly = hex(0x0a2028);
    s.fin = hex(0x24505c), s.finEdge = hex(0x0a2028), s.iris = hex(0x203050);
    s.tail = Tail::Lunate, s.tailH = 0.9, s.uMax = 0.42, s.qHead = 1.5, s.qTail = 1.1,
    s.tailBase = 0.82, s.stalk = 0.1;
    s.eyeR = 0.1, s.eyeU = 0.27, s.eyeV = 0.17;
    // Set again after topStyle() had cleared it, so the gill arcs are drawn, just behind the eyes
    // at 0.27.
    s.gill = 0.34, s.bendAmp = 0.05;
    s.fins = {{true, 0.34, 0.39, 0.6, 0.2, 0.24, FinShape::Pointed},
              {true, 0.6, 0.65, 0.2, 0.4, 0.05, FinShape::Pointed}};
    s.pattern = [](cairo_t* cr, const FishCtx& fc) {
        for (int i = 0; i < 8; ++i)
            band(cr, fc, 0.34 + i * 0.055, 0.012, hex(0xa8d8e0, 0.45), hex(0), 0, 0.0, 0.04);
    };
    s.overBody = [](cairo_t* cr, const FishCtx& fc) {
        ridgeFin(cr, fc, 0.34, 0.5, 0.07, hex(0x163a44));
    };
    s.front = [](cairo_t* cr, const FishCtx& fc) {
        // the sword: flat, tapering to a point well ahead of the head
        P a = fc.at(0.2, -0.1), b = fc.at(0.2, 0.1), tip = fc.at(-0.04, 0);
        // Just the height of the bent point is used. Its computed x would be about 5.28 - 6.62 =
        // -1.3; it is pinned at 1 instead. The 10- and 20-pixel control offsets are likewise tied
        // to this kind's canvas size.
        tip.x = 1;
        cairo_move_to(cr, a.x, a.y);
        cairo_curve_to(cr, a.x - 20, a.y + 1, tip.x + 10, tip.y - 1.5, tip.x, tip.y);
        cairo_curve_to(cr, tip.x + 10, tip.y + 1.5, b.x - 20, b.y - 1, b.x, b.y);
        cairo_close_path(cr);
        // The gradient runs across the bill from one root point to the other, light in the middle,
        // which makes the flat blade look ridged.
        linearSource(
            cr, a, b,
            {{0, fc.col(hex(0x5a6a78))}, {0.5, fc.col(hex(0xe0e8f0))}, {1, fc.col(hex(0x5a6a78))}});
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, std::max(0.8, fc.hh * 0.02));
        setColor(cr, withAlpha(fc.col(hex(0x202830)), 0.8));
        cairo_stroke(cr);
    };
    return s;
}

Style arowana() {  // riches_fish, 70 coins: red dragon fish with gold-rimmed scales
    Style s = topStyle(150, 70, 0.34);
    s.back = hex(0xff8a50), s.side = hex(0xd82a20), s.belly = hex(0x5a0810);
    s.fin = hex(0xff5030), s.finEdge = hex(0xffd040), s.iris = hex(0xd0a000);
    s.tail = Tail::Round, s.tailH = 0.6, s.uMax = 0.45, s.qHead = 0.8, s.qTail = 0.9,
    s.tailBase = 0.76;
    s.eyeR = 0.13, s.eyeU = 0.1, s.eyeV = 0.2;
    s.fins = {{true, 0.56, 0.74, 0.36, 0.6, 0.1, FinShape::Round}};
    s.pattern = [](cairo_t* cr, const FishCtx& fc) {
        scales(cr, fc, 0.16, 0.76, 0.2, hex(0xffd848), 0.85);
    };
    s.front = [](cairo_t* cr, const FishCtx& fc) {
        pectoralPair(cr, fc, 0.24, 0.3, 0.55, 0.2, 0.75, hex(0xff7040), hex(0xffd040));
        // the two chin barbels, reaching forward
        for (double side : {-1.0, 1.0}) {
            P a = fc.at(0.03, side * 0.08);
            // Adding side puts the two barbels out of step with each other. Their offsets are
            // plain pixels, so they keep their length if this kind's canvas size is changed.
            double sw = fc.dead ? 0.5 : std::sin(fc.phase + side);
            cairo_move_to(cr, a.x, a.y);
            cairo_curve_to(cr, a.x - 5, a.y + side * 2, a.x - 9, a.y + side * (4 + sw * 2),
                           a.x - 13, a.y + side * (7 + sw * 3));
        }
        cairo_set_line_width(cr, std::max(1.2, fc.hh * 0.04));
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColor(cr, fc.col(hex(0xffc040)));
        cairo_stroke(cr);
        // a gold sheen along the back ridge
        if (!fc.dead) {
            // Laid in the front hook, so the sheen lies over the finished shading and not under
            // it. It is left out for a dead fish, whose colours are meant to look dull.
            pathPoly(cr, axisBand(fc, 0.12, 0.72, 0.18));
            setColor(cr, hex(0xfff0a0, 0.35));
            cairo_fill(cr);
        }
    };
    return s;
}

Style grouper() {  // fish_5, 100 coins: big, broad-headed, spotted, heavy-lipped
    Style s = topStyle(204, 104, 0.5);
    s.back = hex(0x9ac070), s.side = hex(0x5e8a48), s.belly = hex(0x1c3018);
    s.fin = hex(0x4e7a3c), s.finEdge = hex(0x1c3018), s.iris = hex(0xc89020);
    s.tail = Tail::Round, s.tailH = 0.56, s.uMax = 0.38, s.qHead = 0.45, s.qTail = 0.95,
    s.tailBase = 0.78;
    s.eyeR = 0.1, s.eyeU = 0.14, s.eyeV = 0.3;
    s.gill = 0.3, s.bendAmp = 0.06;
    s.fins = {{true, 0.52, 0.62, 0.26, 0.5, 0.08, FinShape::Round}};
    s.pattern = [](cairo_t* cr, const FishCtx& fc) {
        // Small orange spots first, then a few large, nearly transparent dark ones that tint skin
        // and spots alike. Different seeds keep the two sets from sharing positions.
        spots(cr, fc, 55, 22, 0.08, 0.78, 0.025, 0.06, hex(0xe87830, 0.8), true);
        spots(cr, fc, 56, 8, 0.15, 0.75, 0.08, 0.13, hex(0x1c3018, 0.25), true);
    };
    s.overBody = [](cairo_t* cr, const FishCtx& fc) {
        // the spiny dorsal fin along the ridge
        ridgeFin(cr, fc, 0.26, 0.66, 0.06, hex(0x3e6a30));
        for (int i = 0; i < 10; ++i) {
            double u = 0.28 + i * 0.035;
            for (double side : {-1.0, 1.0}) {
                // Short strokes from the axis outwards and back, ten on each side. They reach v =
                // 0.1, past the ridge fin's half width of 0.06, so their ends show beside it.
                P a = fc.at(u, 0), b = fc.at(u + 0.02, side * 0.1);
                cairo_move_to(cr, a.x, a.y);
                cairo_line_to(cr, b.x, b.y);
            }
        }
        cairo_set_line_width(cr, std::max(0.8, fc.hh * 0.02));
        setColor(cr, withAlpha(fc.col(hex(0x1c3018)), 0.5));
        cairo_stroke(cr);
        // thick lips across the front
        Poly lip;
        for (int i = 0; i <= 16; ++i) {
            double t = -1 + 2 * i / 16.0;
            lip.push_back(fc.raw(0.015 + 0.05 * t * t, 0.3 * t));
        }
        pathPoly(cr, fc.warped(lip), false);
        cairo_set_line_width(cr, std::max(2.0, fc.hh * 0.08));
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColor(cr, fc.col(hex(0x9a7a50)));
        cairo_stroke(cr);
    };
    s.front = [](cairo_t* cr, const FishCtx& fc) {
        pectoralPair(cr, fc, 0.32, 0.44, 0.44, 0.34, 0.7, hex(0x6e9a58), hex(0x2c4a2a));
    };
    return s;
}

// The numbers are the indices of kFishKinds: a kind has to be moved in both places or it gets
// another's name and frame count. 13 and any other number end in the default. The style is built
// anew for each call and returned by value.
Style styleFor(int kind) {
    switch (kind) {
        case 0:
            return clownfish();
        case 1:
            return minnow();
        case 2:
            return blueTang();
        case 3:
            return angelfish();
        case 4:
            return lionfish();
        case 5:
            return puffer();
        case 6:
            return angler();
        case 7:
            return ray();
        case 8:
            return sharkPurple();
        case 9:
            return swordfish();
        case 10:
            return arowana();
        case 11:
            return grouper();
        case 12:
            return sharkBlue();
        default:
            return goldfish();
    }
}

// ---- ring, gift, bite -----------------------------------------------------------------

Image goldenRing() {
    // Drawn at fixed radii from S: the halo lies between 60 and 100, the ring is centred on 80 and
    // 14 wide, so it covers 73 to 87, and the two thin strokes mark those edges.
    int S = 200;
    Image img(S, S);
    Ctx cr(img);
    P c{S / 2.0, S / 2.0};
    // a halo hugging the ring, clear in the middle so the fish shows through
    radialSource(cr, c, S * 0.3, c, S * 0.5,
                 {{0, hex(0xffe060, 0)},
                  {0.45, hex(0xffe060, 0.45)},
                  {0.6, hex(0xfff0a0, 0.35)},
                  {1, hex(0xffe060, 0)}});
    cairo_arc(cr, c.x, c.y, S * 0.5, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_set_line_width(cr, 14);
    cairo_arc(cr, c.x, c.y, S * 0.4, 0, 2 * kPi);
    linearSource(cr, {0, 0}, {0, double(S)},
                 {{0, hex(0xfff6b0)}, {0.5, hex(0xf0b020)}, {1, hex(0xa06000)}});
    cairo_stroke(cr);
    cairo_set_line_width(cr, 2);
    setColor(cr, hex(0x7a4800, 0.8));
    cairo_arc(cr, c.x, c.y, S * 0.4 + 7, 0, 2 * kPi);
    cairo_stroke(cr);
    cairo_arc(cr, c.x, c.y, S * 0.4 - 7, 0, 2 * kPi);
    cairo_stroke(cr);
    // coins set in the ring
    for (int i = 0; i < 12; ++i) {
        // Twelve coins, 30 degrees apart, on the ring's centre line. Each star is turned by the
        // coin's own angle, so the pattern looks the same all the way round.
        double a = 2 * kPi * i / 12;
        P p = c + P{std::cos(a), std::sin(a)} * (S * 0.4);
        radialSource(cr, p + P{-2, -2}, 0, p, 9,
                     {{0, hex(0xffffe0)}, {0.6, hex(0xffd030)}, {1, hex(0xc08000)}});
        cairo_arc(cr, p.x, p.y, 8, 0, 2 * kPi);
        cairo_fill(cr);
        setColor(cr, hex(0xfffbe0, 0.9));
        starPath(cr, p, 5, 1.6, 4, a);
        cairo_fill(cr);
    }
    for (int i = 0; i < 12; ++i) {
        double a = 2 * kPi * (i + 0.5) / 12;
        // The glints sit halfway between the coins, alternately outside at radius 92 and inside at
        // 68. Every third one is larger, which breaks the regularity.
        P p = c + P{std::cos(a), std::sin(a)} * (S * 0.4 + (i % 2 ? 12 : -12));
        setColor(cr, hex(0xffffff, 0.85));
        starPath(cr, p, i % 3 ? 3.5 : 6, 1, 4, 0);
        cairo_fill(cr);
    }
    return img;
}

Image giftBox(int frame) {
    int W = 46, H = 56;
    Image img(W, H);
    Ctx cr(img);
    // Frame 0 is the box at rest, frame 1 the lid thrown up and tilted, frame 2 the lid settling
    // with a slight tilt the other way.
    double lift = frame == 1 ? 4 : (frame == 2 ? 1 : 0);
    double tilt = frame == 1 ? -0.12 : (frame == 2 ? 0.06 : 0);
    // sparkle glow
    glow(cr, {W / 2.0, H * 0.55}, 26, hex(0xfff0a0, frame == 1 ? 0.6 : 0.35));
    // box
    glossyPanel(cr, 6, 26, 34, 26, 3, hex(0xff4a6a), hex(0xb0102a), hex(0x700018), 1.5);
    setColor(cr, hex(0xffd030));
    cairo_rectangle(cr, 20, 26, 6, 26);
    cairo_fill(cr);
    // lid
    cairo_save(cr);
    // The origin moves to the lid's centre so that it tilts about itself. At rest the lid's lower
    // edge is at 24 + 4 = 28 and overlaps the box top at 26; lifted by 4 it ends at 24 and leaves
    // a gap.
    cairo_translate(cr, W / 2.0, 24 - lift);
    cairo_rotate(cr, tilt);
    glossyPanel(cr, -20, -6, 40, 10, 3, hex(0xff6a84), hex(0xc01834), hex(0x700018), 1.5);
    setColor(cr, hex(0xffd030));
    cairo_rectangle(cr, -3, -6, 6, 10);
    cairo_fill(cr);
    // bow
    for (int s = -1; s <= 1; s += 2) {
        cairo_move_to(cr, 0, -6);
        // Each loop starts and ends at the knot, so the curve alone closes it. s mirrors the
        // control points for the other half of the bow.
        cairo_curve_to(cr, s * 14, -22, s * 16, -4, 0, -6);
        linearSource(cr, {0, -20}, {0, -4}, {{0, hex(0xfff080)}, {1, hex(0xe0a000)}});
        cairo_fill_preserve(cr);
        setColor(cr, hex(0x9a6a00));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    // Lid and bow share the tilted axes; the sign is drawn after they are restored, so it stays
    // upright on the box.
    cairo_restore(cr);
    // phone-credit sign on the box
    text(cr, "\xc2\xa5", {W / 2.0 - 10, 40}, 11, Font::Sans, hex(0xffffff), hex(0x700018), 1.2);
    if (frame == 2) {
        setColor(cr, hex(0xffffff, 0.9));
        starPath(cr, {36, 12}, 6, 1.5, 4, 0);
        cairo_fill(cr);
    }
    return img;
}

// The gift fish turns into a shark that snaps (nine frames: open wider, bite, close).
Image sharkBite(int frame) {
    int W = 120, H = 92;
    Image img(W, H);
    Ctx cr(img);
    // How far the mouth is open in each frame, 1 being widest. frame indexes this table directly
    // and must lie between 0 and 8.
    static const double open[9] = {0.15, 0.35, 0.6, 0.85, 1.0, 0.7, 0.2, 0.0, 0.08};
    double o = open[frame];
    P jaw{18, 50};
    double ang = o * 0.55;
    Rgb back = hex(0x1e4a8a), side = hex(0x3a82cc), belly = hex(0xeef4fa);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // throat (dark inside of the mouth)
    cairo_move_to(cr, jaw.x, jaw.y);
    cairo_line_to(cr, jaw.x + 70, jaw.y);
    // Even with the mouth shut the radius is 2, so the throat never degenerates. It is painted
    // first and shows only where the jaws leave it uncovered.
    cairo_arc(cr, jaw.x + 60, jaw.y + 8, 16 * o + 2, -kPi / 2, kPi / 2);
    cairo_close_path(cr);
    setColor(cr, hex(0x5a0a18));
    cairo_fill(cr);
    // lower jaw, rotating down around the hinge at the back
    P hinge{86, 52};
    cairo_save(cr);
    cairo_translate(cr, hinge.x, hinge.y);
    // Turns about the hinge by moving it to the origin and back. y points down, so a negative
    // angle lowers the part left of the hinge. In frame 4 the angle is -0.44 radians and the jaw's
    // front corner goes from (14, 54) to about (21.7, 84.5).
    cairo_rotate(cr, -ang * 0.8);
    cairo_translate(cr, -hinge.x, -hinge.y);
    Poly lower =
        spline({{14, 54}, {40, 56}, {86, 52}, {96, 66}, {70, 80}, {30, 72}, {14, 60}}, true, 8);
    pathPoly(cr, lower);
    linearSource(cr, {0, 52}, {0, 80}, {{0, belly}, {1, hex(0xc8d4e0)}});
    cairo_fill_preserve(cr);
    setColor(cr, darker(back, 0.5));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    setColor(cr, hex(0xffffff));
    for (int i = 0; i < 8; ++i) {
        double x = 20 + i * 8;
        cairo_move_to(cr, x, 55);
        cairo_line_to(cr, x + 3.5, 46);
        cairo_line_to(cr, x + 7, 55);
        cairo_close_path(cr);
    }
    cairo_fill_preserve(cr);
    setColor(cr, hex(0x8090a0));
    cairo_set_line_width(cr, 0.6);
    cairo_stroke(cr);
    cairo_restore(cr);
    // upper head, lifting a little
    cairo_save(cr);
    cairo_translate(cr, hinge.x, hinge.y);
    // The opposite sign and less than half the angle: the head lifts a little while the jaw does
    // most of the opening. Fin, teeth, eye and gills are drawn before the restore and so turn with
    // it.
    cairo_rotate(cr, ang * 0.35);
    cairo_translate(cr, -hinge.x, -hinge.y);
    Poly upper = spline(
        {{4, 46}, {10, 32}, {40, 14}, {80, 8}, {116, 20}, {118, 50}, {90, 54}, {50, 50}, {14, 50}},
        true, 8);
    pathPoly(cr, upper);
    linearSource(cr, {0, 8}, {0, 54}, {{0, back}, {0.6, side}, {1, lighter(side, 0.4)}});
    cairo_fill_preserve(cr);
    setColor(cr, darker(back, 0.5));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // dorsal fin stub
    cairo_move_to(cr, 84, 9);
    cairo_line_to(cr, 100, -6 + 8);
    cairo_line_to(cr, 110, 15);
    cairo_close_path(cr);
    setColor(cr, back);
    cairo_fill(cr);
    // upper teeth
    setColor(cr, hex(0xffffff));
    for (int i = 0; i < 8; ++i) {
        double x = 16 + i * 8.5;
        cairo_move_to(cr, x, 49);
        // The upper teeth reach down to 58 and the lower ones up to 46, so the rows overlap when
        // the mouth is shut. The upper jaw is painted later and lies in front.
        cairo_line_to(cr, x + 3.5, 58);
        cairo_line_to(cr, x + 7, 49);
        cairo_close_path(cr);
    }
    cairo_fill_preserve(cr);
    setColor(cr, hex(0x8090a0));
    cairo_set_line_width(cr, 0.6);
    cairo_stroke(cr);
    // eye, angry brow, gills
    setColor(cr, hex(0x0a0a10));
    cairo_arc(cr, 40, 30, 4, 0, 2 * kPi);
    cairo_fill(cr);
    setColor(cr, hex(0xffffff));
    cairo_arc(cr, 39, 29, 1.3, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_move_to(cr, 32, 22);
    cairo_line_to(cr, 48, 26);
    cairo_set_line_width(cr, 2.2);
    setColor(cr, darker(back, 0.4));
    cairo_stroke(cr);
    cairo_set_line_width(cr, 1.4);
    for (int i = 0; i < 4; ++i) {
        cairo_move_to(cr, 92 + i * 5, 26);
        cairo_curve_to(cr, 89 + i * 5, 34, 89 + i * 5, 40, 92 + i * 5, 46);
    }
    setColor(cr, withAlpha(darker(back, 0.5), 0.6));
    cairo_stroke(cr);
    cairo_restore(cr);
    // The two frames in which the jaws come together, 0.2 and 0 open. Six strokes fan out round
    // straight up, to about 64 degrees on either side.
    if (frame == 6 || frame == 7) {
        // the snap: a white burst
        setColor(cr, hex(0xffffff, 0.85));
        for (int i = 0; i < 6; ++i) {
            double a = -kPi / 2 + (i - 2.5) * 0.45;
            P c{10, 52};
            cairo_move_to(cr, c.x + std::cos(a) * 4, c.y + std::sin(a) * 4);
            cairo_line_to(cr, c.x + std::cos(a) * 10 - 4, c.y + std::sin(a) * 14);
        }
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    return img;
}

// Pixel bounds with both ends included. It starts inverted, so the first pixel found sets all four
// sides, and one box can be grown over several images in turn.
struct Box {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
};

void growBox(Box& b, const Image& img) {
    // Cairo may hold back drawing; a flush is required before the pixels are read directly.
    cairo_surface_flush(img.surface());
    const unsigned char* d = cairo_image_surface_get_data(img.surface());
    int stride = cairo_image_surface_get_stride(img.surface());
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (d[y * stride + x * 4 + 3] > 2) {
                b.x0 = std::min(b.x0, x), b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x), b.y1 = std::max(b.y1, y);
            }
}

Image crop(const Image& img, const Box& b, int pad) {
    // The + 1 is due to the inclusive bounds. From 10 to 50 with a pad of 2 the width is 41 + 4 =
    // 45, then 46 to make it even; the extra column falls on the right. The box must have been
    // grown by at least one pixel.
    int w = b.x1 - b.x0 + 1 + 2 * pad, h = b.y1 - b.y0 + 1 + 2 * pad;
    w += w % 2, h += h % 2;  // even sizes keep the centre on a pixel boundary
    Image out(w, h);
    Ctx cr(out);
    // Shifts the source so that the box's corner lands at (pad, pad). With one box for several
    // frames the shift is the same, and the fish does not jump between them.
    cairo_set_source_surface(cr, img.surface(), pad - b.x0, pad - b.y0);
    cairo_paint(cr);
    return out;
}

// Warns when a picture touches its canvas edge (a fin or the tail would be cut off).
void checkEdges(const std::string& name, const Image& img) {
    cairo_surface_flush(img.surface());
    const unsigned char* d = cairo_image_surface_get_data(img.surface());
    int stride = cairo_image_surface_get_stride(img.surface()), w = img.width(), h = img.height();
    auto alpha = [&](int x, int y) { return d[y * stride + x * 4 + 3]; };
    int worst = 0;
    for (int x = 0; x < w; ++x)
        worst = std::max({worst, int(alpha(x, 0)), int(alpha(x, h - 1))});
    for (int y = 0; y < h; ++y)
        worst = std::max({worst, int(alpha(0, y)), int(alpha(w - 1, y))});
    // Faint edges up to an alpha of 40 out of 255 pass without a message. The warning goes to
    // stderr and the run continues, so the picture is still produced.
    if (worst > 40)
        std::fprintf(stderr, "assetgen: %s touches its edge (alpha %d)\n", name.c_str(), worst);
}

}  // namespace

void paintFish(cairo_t* cr, int kind, double phase, P centre, double length) {
    Style st = styleFor(kind);
    // length stands for the style's nominal width, not for the visible fish: fins and lures may
    // reach beyond it and the small border lies within it. A minnow, 64 wide, asked for at 128 is
    // scaled by 2.
    double scale = length / st.w;
    cairo_save(cr);
    cairo_translate(cr, centre.x, centre.y);
    cairo_scale(cr, scale, scale);
    // Read from the last call to the first: move the canvas centre, margins included, to the
    // origin, scale, then move to centre. For the minnow the canvas centre is (32 + 16, 17 + 15) =
    // (48, 32). The margins must be cut to whole pixels as in paintFishCanvas(), or the fish would
    // sit off its place.
    cairo_translate(cr, -(st.w / 2.0 + int(st.w * kPadX)), -(st.h / 2.0 + int(st.h * kPadY)));
    paintFishCanvas(cr, st, phase, false);
    cairo_restore(cr);
}

Image fishImage(int kind, double phase, bool dead) {
    Image img = renderFish(styleFor(kind), phase, dead);
    Box b;
    growBox(b, img);
    // Cropped to this one picture. Images of different phases can therefore differ in size and
    // offset; frames that must line up need a common box, as in drawFish().
    return crop(img, b, 2);
}

void drawFish(Atlases& a) {
    for (int k = 0; k < 14; ++k) {
        const FishKind& fk = kFishKinds[k];
        Style st = styleFor(k);
        std::vector<std::pair<std::string, Image>> frames;
        // The phases are 0 to just short of a full turn. With 5 frames they are 72 degrees apart
        // and end at 288, because 360 would repeat the first frame and make the loop stutter. File
        // names count from 1.
        for (int i = 0; i < fk.frames; ++i)
            frames.emplace_back(std::string(fk.prefix) + "_" + std::to_string(i + 1) + ".png",
                                renderFish(st, 2 * kPi * i / fk.frames, false));
        if (fk.deadPic)
            frames.emplace_back(std::string(fk.prefix) + "_dead.png", renderFish(st, 0, true));
        // A fresh box for each kind, grown over its swim frames and the dead picture alike. This
        // pass has to finish before the first crop, since a later frame may still enlarge the box.
        Box box;
        for (auto& f : frames) {
            checkEdges(f.first, f.second);
            growBox(box, f.second);
        }
        for (auto& f : frames)
            a.fish1.add(f.first, crop(f.second, box, 2));
    }
    // Ring, gift and bite pictures are drawn at fixed sizes, so they are added as they are,
    // without the common crop.
    a.fish1.add("golden_ring.png", goldenRing());
    for (int i = 0; i < 3; ++i)
        a.fish1.add("gift_" + std::to_string(i + 1) + ".png", giftBox(i));
    for (int i = 0; i < 9; ++i)
        a.fish1.add("Shark_bite_" + std::to_string(i + 1) + ".png", sharkBite(i));
}

}  // namespace ag
