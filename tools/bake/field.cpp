/*
 * Builds signed distance functions out of recipe entries by wrapping one field in another.
 * `ReadForm` makes a primitive and deforms it, `ReadPlacements` yields a matrix for each copy, and
 * `ReadShape` places the form at each and joins the copies with `Combine`. Unions, and the hosts
 * named by `on`, come back through `ReadUnion`, so shapes nest. Every wrapper also derives new
 * facts from those of the field inside; `Combine` skips fields on the strength of their bounds and
 * tightness, so facts that promise too much would leave holes in a shape.
 */
#include "tools/bake/field.h"

#include <fmt/format.h>

#include <array>
#include <glm/gtc/matrix_transform.hpp>

#include "tools/bake/primitives.h"

namespace Studio {
namespace {

using namespace std::string_view_literals;

// These lists also decide which keys are accepted. A new primitive needs a branch in
// `ReadPrimitive` too, or it falls through to the last one, which asks for a cylinder.
constexpr std::array kPrimitiveKeys{"sphere"sv, "ellipsoid"sv, "box"sv,   "cylinder"sv, "torus"sv,
                                    "plane"sv,  "tube"sv,      "lathe"sv, "extrude"sv,  "union"sv};
constexpr std::array kPlacementKeys{"at"sv, "rotate"sv, "scale"sv, "axis"sv, "mirror"sv, "ring"sv, "repeat"sv, "on"sv};
constexpr std::array kModifierKeys{"round"sv, "depth"sv, "straight"sv, "closed"sv, "curved"sv, "smooth"sv, "grow"sv,
                                   "shell"sv, "noise"sv, "ripple"sv,   "taper"sv,  "twist"sv,  "bend"sv};
constexpr std::array kCombiningKeys{"op"sv, "blend"sv};

// Limits a ring and the repeats that follow it, taken together.
constexpr int kMaxCopies = 400;
constexpr float kWarpedTightness = 0.3f;
// Keeps the width above zero, so that undoing a taper never divides by zero or turns the shape
// inside out.
constexpr float kThinnestTaper = 0.05f;
constexpr int kDropSteps = 400;
constexpr float kDropPrecision = 1e-4f;

/// The smaller of two distances, with a fillet where they are within `blend` of each other.
float SmoothMin(float a, float b, float blend) {
    // Two distances of 1 with a blend of 0.6 overlap by 0.6 and give 1 - 0.216 / 2.16 = 0.9, the
    // deepest dip there is: a sixth of the blend. A blend of 0 never overlaps, so the division by
    // it is not reached.
    const float overlap = blend - std::abs(a - b);
    const float least = std::min(a, b);
    return overlap <= 0 ? least : least - overlap * overlap * overlap / (6 * blend * blend);
}

enum class Operation { Add, Cut, Keep };

// How one field joins the result of the terms before it. `blend` must not be negative.
struct Term {
    Field field;
    Operation operation;
    float blend;
};

/// Applies the terms in order, each to the result of those before it.
Field Combine(std::vector<Term> terms) {
    // A lone shape needs no wrapper, and its bounds are spared the growth for a blend.
    if (terms.size() == 1 && terms.front().operation == Operation::Add) return terms.front().field;
    Field::Facts facts;
    float widestBlend = 0;
    for (const Term& term : terms) {
        const auto& about = term.field.About();
        // A fillet softens detail: a feature of 0.05 under a blend of 0.4 counts as 0.1. Cuts take
        // part as well, since their detail shows in the surface they leave.
        facts.feature = std::min(facts.feature, std::max(about.feature, term.blend / 4));
        // A cut can only raise the distance, so the bounds and tightness found so far still hold
        // without it.
        if (term.operation == Operation::Cut) continue;
        facts.tightness = std::min(facts.tightness, about.tightness);
        if (term.operation == Operation::Keep) {
            facts.bounds = facts.bounds.Clipped(about.bounds);
        } else {
            facts.bounds = facts.bounds.United(about.bounds);
            widestBlend = std::max(widestBlend, term.blend);
        }
    }
    // A fillet bulges out of the boxes of the shapes it joins. `SmoothMin` lowers a distance by at
    // most a sixth of the blend; the margin is twice that. Cuts and keeps only raise distances and
    // need none.
    facts.bounds = facts.bounds.Grown(widestBlend / 3);
    return {facts, [terms = std::move(terms)](Vec3 p) {
                float distance = kBoundless;
                for (const auto& [field, operation, blend] : terms) {
                    if (operation == Operation::Keep) {
                        // The larger of two distances is the smaller of their negatives, negated.
                        // This term is never skipped, because it matters most far from its field.
                        distance = -SmoothMin(-distance, -field(p), blend);
                    } else if (operation == Operation::Cut) {
                        // The cut changes nothing once its own distance is above `blend -
                        // distance`. At 0.5 inside the shape with a blend of 0.1, a cutter more
                        // than 0.6 away is not evaluated.
                        if (!field.IsBeyond(p, blend - distance)) distance = -SmoothMin(-distance, field(p), blend);
                    } else if (!field.IsBeyond(p, distance + blend)) {
                        // A field further off than `distance + blend` could not lower the result,
                        // so its bounds may spare the call.
                        distance = SmoothMin(distance, field(p), blend);
                    }
                }
                return distance;
            }};
}

Operation ReadOperation(const Entry& entry) {
    const auto name = entry.Find("op");
    if (!name) return Operation::Add;
    if (name->Text() == "cut") return Operation::Cut;
    if (name->Text() == "keep") return Operation::Keep;
    name->Fail("must be \"cut\" or \"keep\"");
}

// Checks the keys of each item here, because `ReadShape` leaves that to its caller. An item's own
// `blend` wins over the default, and a negative one counts as 0. The first shape must be added,
// since a cut or a keep needs something to work on.
Field ReadUnion(const Entry& list, float defaultBlend) {
    std::vector<Term> terms;
    for (const Entry& item : list.Items()) {
        item.Allow({FormKeys(), kPlacementKeys, kCombiningKeys});
        terms.push_back({ReadShape(item), ReadOperation(item), std::max(item.Number("blend", defaultBlend), 0.0f)});
    }
    if (terms.empty() || terms.front().operation != Operation::Add) list.Fail("must begin with a shape that is added");
    return Combine(std::move(terms));
}

/// The z at which someone looking along +z first meets `host` at `place`.
float SurfaceDepth(const Field& host, Vec2 place, const Entry& asker) {
    const Box& bounds = host.Bounds();
    // Steps are capped at a fortieth of the depth, so that a distance that is too long cannot leap
    // over a thin part. Crossing the whole box at that pace takes about 40 of the 400 steps, which
    // leaves the rest for slow approaches.
    const float longestStep = (bounds.max.z - bounds.min.z) / 40;
    float z = bounds.min.z;
    for (int step = 0; step < kDropSteps && z <= bounds.max.z; ++step) {
        const float distance = host({place, z});
        if (distance < kDropPrecision) return z;
        // Goes only part of the way, because blended and deformed fields do not give exact
        // distances.
        z += std::min(distance * 0.8f, longestStep);
    }
    asker.Fail(fmt::format("there is no surface at x = {}, y = {}", place.x, place.y));
}

std::vector<Vec4> ReadPoints(const Entry& list, int width, std::size_t least) {
    std::vector<Vec4> points;
    for (const Entry& item : list.Items()) points.push_back(item.Numbers(width));
    if (points.size() < least) list.Fail(fmt::format("needs at least {} points", least));
    return points;
}

Field ReadTube(const Entry& entry) {
    auto knots = ReadPoints(entry["tube"], 4, 2);
    const bool closed = entry.Flag("closed", false);
    // The spline is told whether the path is closed; a straight path is closed by repeating its
    // first knot.
    if (!entry.Flag("straight", false)) {
        knots = Primitives::Spline(knots, closed);
    } else if (closed) {
        knots.push_back(knots.front());
    }
    // Dropping comes after the spline, so that the points between the given knots follow the host
    // too. Each z is then an offset from the surface. This happens in the tube's own space, which
    // is why `ReadTransform` ignores `on` for tubes.
    if (const auto on = entry.Find("on")) {
        const Field host = ReadUnion(*on, 0);
        for (Vec4& knot : knots) knot.z += SurfaceDepth(host, Vec2(knot), *on);
    }
    return Primitives::Tube(knots);
}

std::vector<Vec2> ReadOutline(const Entry& entry, std::string_view key, bool closed) {
    auto points = ReadPoints(entry[key], 2, closed ? 3 : 2);
    if (entry.Flag("curved", false)) points = Primitives::Spline(points, closed);
    return {points.begin(), points.end()};
}

Vec3 ReadSizes(const Entry& entry, int count) {
    // With a count of 2 the third size is set to 1, so that the check below passes over it.
    const Vec3 sizes = count == 3 ? entry.Vector() : Vec3(Vec2(entry.Numbers(2)), 1.0f);
    if (glm::any(glm::lessThanEqual(sizes, Vec3(0.0f)))) entry.Fail("every size must be above 0");
    return sizes;
}

Field ReadPrimitive(const Entry& entry) {
    // The branches below rely on exactly one primitive being there: the last two lines take
    // whatever is left for a torus or a cylinder.
    if (std::ranges::count_if(kPrimitiveKeys, [&](auto key) { return entry.Has(key); }) != 1) {
        entry.Fail(fmt::format("needs exactly one of: use, {}", fmt::join(kPrimitiveKeys, ", ")));
    }
    const float rounding = std::max(entry.Number("round", 0), 0.0f);
    if (const auto radius = entry.Find("sphere")) return Primitives::Sphere(radius->Positive());
    if (const auto radii = entry.Find("ellipsoid")) return Primitives::Ellipsoid(ReadSizes(*radii, 3));
    if (const auto half = entry.Find("box")) return Primitives::RoundedBox(ReadSizes(*half, 3), rounding);
    if (const auto normal = entry.Find("plane")) return Primitives::HalfSpace(normal->Direction());
    // `smooth` is the default blend between the items here, and `ReadShape` uses it again between
    // the copies of the whole.
    if (const auto list = entry.Find("union")) return ReadUnion(*list, entry.Number("smooth", 0));
    if (entry.Has("tube")) return ReadTube(entry);
    if (entry.Has("lathe")) return Primitives::Lathe(ReadOutline(entry, "lathe", false));
    if (entry.Has("extrude")) {
        return Primitives::Extrusion(ReadOutline(entry, "extrude", true), entry["depth"].Positive(), rounding);
    }
    const bool isTorus = entry.Has("torus");
    const Vec3 sizes = ReadSizes(entry[isTorus ? "torus" : "cylinder"], 2);
    return isTorus ? Primitives::Torus(sizes.x, sizes.y) : Primitives::Cylinder(sizes.x, sizes.y, rounding);
}

/// The box around what `move` makes of `bounds`, sampled `steps` times along each side.
template <class Move>
Box MovedBounds(const Box& bounds, int steps, Move move) {
    Box moved;
    const int side = steps + 1;
    for (int i = 0; i < side * side * side; ++i) {
        // Counts through a grid with x fastest. With 1 step, index 5 is the corner (1, 0, 1);
        // those 8 corners are enough for a matrix, while a curved deformation needs points in
        // between.
        const Vec3 share = Vec3(i % side, i / side % side, i / side / side) / static_cast<float>(steps);
        const Vec3 point = move(glm::mix(bounds.min, bounds.max, share));
        moved = moved.United({point, point});
    }
    return moved;
}

/// `forward` deforms a point and `backward` undoes it.
template <class Forward, class Backward>
Field Warped(const Field& field, Forward forward, Backward backward) {
    Field::Facts facts = field.About();
    facts.bounds = MovedBounds(facts.bounds, 12, forward);
    // The true shape can bulge between the samples, so a margin is added: 0.1 on a longest side of
    // 5.
    facts.bounds = facts.bounds.Grown(facts.bounds.LongestSide() / 50);
    // Deformations multiply up: a shape that is both tapered and twisted keeps 0.09 of its
    // tightness.
    facts.tightness *= kWarpedTightness;
    return {facts, [=](Vec3 p) { return backward(field, p); }};
}

Field Tapered(const Field& field, float rate) {
    const auto width = [=](float y) { return std::max(1 + rate * y, kThinnestTaper); };
    return Warped(
        field, [=](Vec3 p) { return p * Vec3(width(p.y), 1.0f, width(p.y)); },
        [=](const Field& inner, Vec3 p) {
            // A taper leaves y alone, so the width can be found again from the deformed point. At
            // a width of 0.5 a gap of 0.1 in x reads as 0.2 inside, and the factor brings it back
            // to 0.1.
            const float w = width(p.y);
            return inner(p / Vec3(w, 1.0f, w)) * std::min(w, 1.0f);
        });
}

Field Twisted(const Field& field, float radiansPerUnit) {
    // Turning about the up axis keeps p.y, so the same turn with the opposite rate undoes it
    // exactly.
    const auto turn = [](Vec3 p, float rate) { return glm::angleAxis(rate * p.y, Engine::kUp) * p; };
    return Warped(
        field, [=](Vec3 p) { return turn(p, radiansPerUnit); },
        [=](const Field& inner, Vec3 p) { return inner(turn(p, -radiansPerUnit)) * 0.7f; });
}

/// Curls the y axis towards +x, around a circle.
Field Bent(const Field& field, float radiansPerUnit) {
    // The rate must not be zero. With a radius of 1, the point (0, pi / 2) has an arm of 1 and
    // lands on (1, 1), a quarter of the way round the circle.
    const float radius = 1 / radiansPerUnit;
    const float side = Engine::Sign(radius);
    return Warped(
        field,
        [=](Vec3 p) {
            const float arm = radius - p.x;
            return Vec3(radius - arm * std::cos(p.y / radius), arm * std::sin(p.y / radius), p.z);
        },
        [=](const Field& inner, Vec3 p) {
            // For a negative radius both parts of the arm are flipped, so that the angle is still
            // measured from the unbent axis; `side` then gives the length its sign back.
            const Vec2 arm = Vec2(radius - p.x, p.y) * side;
            return inner({radius - glm::length(arm) * side, std::atan2(arm.y, arm.x) * radius, p.z});
        });
}

/// Smooth lumps from -1 to 1, about one unit across.
float Lumps(Vec3 point) {
    // Negative cells wrap to large unsigned numbers, and adding 1 to cell -1 still gives 0.
    // Neighbouring cells therefore hash their shared corners alike, and the lumps join without a
    // seam.
    const glm::uvec3 cell(glm::ivec3(glm::floor(point)));
    const Vec3 share = glm::smoothstep(0.0f, 1.0f, glm::fract(point));
    float sum = 0;
    for (unsigned corner = 0; corner < 8; ++corner) {
        const glm::uvec3 side(corner & 1, corner >> 1 & 1, corner >> 2);
        const glm::uvec3 mixed = (cell + side) * glm::uvec3(0x9e3779b1u, 0x85ebca77u, 0xc2b2ae3du);
        unsigned hash = mixed.x ^ mixed.y ^ mixed.z;
        hash = (hash ^ hash >> 15) * 0x27d4eb2fu;
        // Picks the share or its complement on each axis, so the eight weights add up to 1.
        const Vec3 weight = glm::mix(1.0f - share, share, Vec3(side));
        sum += weight.x * weight.y * weight.z * static_cast<float>(hash >> 16);
    }
    // The average lies from 0 to 65535, which this maps to -1 up to just below 1: 49152 gives 0.5.
    return sum / 32768 - 1;
}

/// Changes the distance to `change(distance, point)`, which moves the surface out by at most `reach`.
template <class Change>
Field Reshaped(const Field& field, float reach, float feature, Change change) {
    Field::Facts facts = field.About();
    // A negative reach leaves the bounds as they are: the shrunken shape still fits in them.
    facts.bounds = facts.bounds.Grown(std::max(reach, 0.0f));
    facts.feature = std::min(facts.feature, feature);
    return {facts, [=](Vec3 p) { return change(field(p), p); }};
}

// Each change wraps the one before, so the order shapes the result. The shell comes last and
// hollows the surface with its lumps, ripples and growth already on it.
Field ApplySurfaceChanges(Field field, const Entry& entry) {
    if (const auto noise = entry.Find("noise")) {
        const Vec3 sizes = ReadSizes(*noise, 2);
        field =
            Reshaped(field, sizes.x, sizes.y / 2, [=](float d, Vec3 p) { return d + sizes.x * Lumps(p / sizes.y); });
    }
    if (const auto ripple = entry.Find("ripple")) {
        const Vec4 numbers = ripple->Numbers(4);
        // The first number is the height, the others are waves per unit along each axis. Four
        // waves along x give a feature of 2 / (8 pi), about 0.08. With no waves at all the feature
        // is infinite and limits nothing.
        const Vec3 wave = Vec3(numbers.y, numbers.z, numbers.w) * (2 * Engine::kPi);
        field = Reshaped(field, std::abs(numbers.x), 2 / glm::length(wave),
                         [=](float d, Vec3 p) { return d + numbers.x * std::sin(glm::dot(p, wave)); });
    }
    if (const float growth = entry.Number("grow", 0); growth != 0) {
        field = Reshaped(field, growth, Engine::kInfinity, [=](float d, Vec3) { return d - growth; });
    }
    if (const float half = entry.Positive("shell", 0); half > 0) {
        // The wall reaches `half` to both sides of the old surface, so 0.1 makes it 0.2 thick.
        field = Reshaped(field, half, half, [=](float d, Vec3) { return std::abs(d) - half; });
    }
    return field;
}

Mat4 ReadTransform(const Entry& entry) {
    Vec3 position = entry.Vector("at", Vec3(0.0f));
    if (const auto on = entry.Find("on"); on && !entry.Has("tube")) {
        position.z += SurfaceDepth(ReadUnion(*on, 0), Vec2(position), *on);
    }
    const Vec3 scale = entry.Vector("scale", Vec3(1.0f));
    // A scale of zero on one axis would leave a matrix without the inverse that `Field::Placed`
    // needs. Negative scales pass.
    if (scale.x * scale.y * scale.z == 0) entry["scale"].Fail("must not be zero");
    Mat4 matrix = Engine::Trs(position, Engine::Euler(entry.Vector("rotate", Vec3(0.0f))), scale);
    if (const auto axis = entry.Find("axis")) {
        // Multiplied on the right, this turns the form before it is scaled and rotated, so `scale`
        // applies to the axes as they are after the turn.
        matrix *= glm::mat4_cast(Engine::FromToRotation(Engine::kUp, Mat4(1.0f)[axis->Axis()]));
    }
    return matrix;
}

/// Replaces the placements with `count` copies of them, the n-th moved by `move(n)`.
template <class Move>
void Multiply(std::vector<Mat4>& placements, int count, Move move) {
    // The move goes on the left and acts after the placement: a shape at x = 2 in a ring about y
    // circles the origin at that distance. Each caller's move for 0 is the identity, so the
    // originals stay among the copies.
    std::vector<Mat4> copies;
    for (int index = 0; index < count; ++index) {
        for (const Mat4& placement : placements) copies.push_back(move(static_cast<float>(index)) * placement);
    }
    placements = std::move(copies);
}

void ApplyRing(std::vector<Mat4>& placements, const Entry& ring) {
    const auto items = ring.Items();
    if (items.size() != 2 && items.size() != 3) ring.Fail("must be [count, axis] or [count, axis, degrees]");
    const int count = items[0].Count(kMaxCopies);
    const Vec3 axis = Mat4(1.0f)[items[1].Axis()];
    // Without a step the copies share the full circle: a count of 6 puts them 60 degrees apart. A
    // count of 3 with a step of 20 gives 0, 20 and 40.
    const float step = items.size() == 3 ? items[2].Number() : 360.0f / static_cast<float>(count);
    Multiply(placements, count, [&](float n) { return glm::mat4_cast(Engine::AngleAxis(n * step, axis)); });
}

void ApplyRepeat(std::vector<Mat4>& placements, const Entry& repeat) {
    const auto items = repeat.Items();
    if (items.size() % 2 != 0) repeat.Fail("must be pairs of a count and a step");
    // Each pair multiplies what the earlier ones made, so 3 along x and then 2 along y give a grid
    // of 6. The limit is shared: after a ring of 100, a count may be at most 4. There is at least
    // one placement to divide by.
    for (std::size_t i = 0; i < items.size(); i += 2) {
        const Vec3 step = items[i + 1].Numbers(3);
        const int count = items[i].Count(std::max(kMaxCopies / static_cast<int>(placements.size()), 1));
        Multiply(placements, count, [&](float n) { return glm::translate(Mat4(1.0f), step * n); });
    }
}

void ApplyMirror(std::vector<Mat4>& placements, const Entry& mirror) {
    const std::string axes = mirror.Text();
    if (axes.size() > 3 || axes.find_first_not_of("xyz") != std::string::npos) mirror.Fail("must name axes, as \"xz\"");
    for (const char axis : axes) {
        Multiply(placements, 2, [&](float n) {
            Mat4 flip(1.0f);
            // The sign is 1 for the first copy and -1 for the second, so each axis doubles the
            // placements and "xz" makes four.
            flip[axis - 'x'][axis - 'x'] = 1 - 2 * n;
            return flip;
        });
    }
}

}  // namespace

Vec3 Field::Gradient(Vec3 point, float step) const {
    Vec3 sum(0.0f);
    // Four corners of a tetrahedron do the work of six samples along the axes. The corners add up
    // to zero, which cancels the distance at the point itself. For a field equal to x the sum is 4
    // * step along x, hence the divisor.
    for (const Vec3& corner : {Vec3(1, 1, 1), Vec3(1, -1, -1), Vec3(-1, 1, -1), Vec3(-1, -1, 1)}) {
        sum += corner * (*this)(point + corner * step);
    }
    return sum / (4 * step);
}

Vec3 Field::Normal(Vec3 point, float step) const {
    const Vec3 normal = Engine::Normalized(Gradient(point, step));
    // Where the gradient vanishes, as at the centre of a sphere, a fixed direction stands in, so
    // that callers do not get a zero vector.
    return normal == Vec3(0.0f) ? -Engine::kForward : normal;
}

Field Field::Placed(const Mat4& placement) const {
    if (placement == Mat4(1.0f)) return *this;
    // The columns' lengths are the stretches along the axes. The least one scales the distance, so
    // that it is not overstated: stretches of 1, 2 and 4 keep the distance as it is and cut the
    // tightness to a quarter.
    const auto stretches = {glm::length(Vec3(placement[0])), glm::length(Vec3(placement[1])),
                            glm::length(Vec3(placement[2]))};
    const auto [least, most] = std::minmax(stretches);
    const Facts facts{MovedBounds(facts_.bounds, 1, [&](Vec3 p) { return Vec3(placement * Vec4(p, 1.0f)); }),
                      facts_.feature * least, facts_.tightness * least / most};
    const Mat4 inverse = glm::inverse(placement);
    // Holds the inner function by shared pointer, so many copies of one form share it and may
    // outlive the field they came from.
    return {facts, [turn = glm::mat3(inverse), shift = Vec3(inverse[3]), scale = least, inner = distance_](Vec3 p) {
                return (*inner)(turn * p + shift) * scale;
            }};
}

Entry::Keys FormKeys() {
    // Built once and kept for the whole run, because the returned span only points at it.
    static const auto keys = [] {
        std::vector<std::string_view> joined(kPrimitiveKeys.begin(), kPrimitiveKeys.end());
        joined.insert(joined.end(), kModifierKeys.begin(), kModifierKeys.end());
        return joined;
    }();
    return keys;
}

Entry::Keys PlacementKeys() {
    return kPlacementKeys;
}

bool HasForm(const Entry& entry) {
    return std::ranges::any_of(kPrimitiveKeys, [&](auto key) { return entry.Has(key); });
}

Field ReadForm(const Entry& entry) {
    // Surface changes come first, so that lumps and walls are deformed along with the shape. The
    // bend comes last, since taper and twist work along a straight y axis.
    Field field = ApplySurfaceChanges(ReadPrimitive(entry), entry);
    if (const float rate = entry.Number("taper", 0); rate != 0) field = Tapered(field, rate);
    if (const float rate = entry.Number("twist", 0); rate != 0) field = Twisted(field, glm::radians(rate));
    // Tiny bends are left out: the radius is the inverse of the rate, and at 0.1 degrees per unit
    // it is already about 573.
    if (const float rate = entry.Number("bend", 0); std::abs(rate) > 0.1f) field = Bent(field, glm::radians(rate));
    return field;
}

// Each step multiplies the result of those before it, so a ring is repeated as a whole and the
// mirror reflects all of it. The list is never empty.
std::vector<Mat4> ReadPlacements(const Entry& entry) {
    std::vector<Mat4> placements{ReadTransform(entry)};
    if (const auto ring = entry.Find("ring")) ApplyRing(placements, *ring);
    if (const auto repeat = entry.Find("repeat")) ApplyRepeat(placements, *repeat);
    if (const auto mirror = entry.Find("mirror")) ApplyMirror(placements, *mirror);
    return placements;
}

Field ReadShape(const Entry& entry) {
    // The form is read once and shared by its copies, whatever their number.
    const Field form = ReadForm(entry);
    std::vector<Term> copies;
    for (const Mat4& placement : ReadPlacements(entry)) {
        copies.push_back({form.Placed(placement), Operation::Add, std::max(entry.Number("smooth", 0), 0.0f)});
    }
    return Combine(std::move(copies));
}

float ScaleOf(const Mat4& placement) {
    // The determinant is the change in volume, so stretches of 1, 2 and 4 give the cube root of 8,
    // which is 2. A mirrored placement has a negative one, hence the absolute value.
    return std::cbrt(std::abs(glm::determinant(placement)));
}

}  // namespace Studio
