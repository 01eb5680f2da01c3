/*
 * Reads a recipe into a flat list of solids, with the paints, morphs and bone chains that go with
 * them. `DesignReader` walks the tree of groups, passing settings down and multiplying placements
 * on the way, and applies a group's paints and morphs once the solids inside it are known.
 * Lengths, points and directions are mostly converted to the space of the model as they are read.
 * The functions at the end blend finishes and weigh regions for whoever uses the design.
 */
#include "tools/bake/design.h"

#include <fmt/core.h>

namespace Studio {
namespace {

using namespace std::string_view_literals;

// Each list goes to `Allow` where its kind of entry is read, so a new key has to be added here as
// well as to the code that reads it.
constexpr std::array kFinishKeys{"color"sv, "alpha"sv, "gloss"sv, "skin"sv, "metal"sv};
constexpr std::array kSettingKeys{"part"sv, "pivot"sv,    "uv"sv,       "cell"sv,  "error"sv, "maxEdge"sv,
                                  "clip"sv, "seenFrom"sv, "occludes"sv, "ghost"sv, "paint"sv, "morphs"sv};
constexpr std::array kGroupKeys{"solids"sv, "chains"sv};
constexpr std::array kModelKeys{"occlusion"sv, "light"sv, "triangles"sv, "gold"sv};
constexpr std::array kSolidKeys{"flat"sv, "facets"sv};
constexpr std::array kPaintKeys{"soft"sv, "amount"sv, "outside"sv};
constexpr std::array kMorphKeys{"name"sv, "to"sv, "along"sv, "moves"sv};
constexpr std::array kMoveKeys{"soft"sv, "outside"sv, "pivot"sv, "move"sv, "turn"sv, "resize"sv, "swell"sv};
constexpr std::array kChainKeys{"name"sv, "joints"sv};

const Vec3 kTowardsKeyLight = glm::normalize(Vec3(-0.45f, 0.6f, -0.75f));
constexpr float kOcclusionPerSize = 0.06f;
constexpr float kMaxCellsPerSide = 1500;
constexpr int kMaxFacets = 64;
constexpr int kMaxTriangles = 1'000'000;
constexpr std::size_t kMaxJoints = 64;

Vec3 PointIn(const Mat4& placement, Vec3 point) {
    return placement * Vec4(point, 1.0f);
}

Vec3 DirectionIn(const Mat4& placement, Vec3 direction) {
    // The 3x3 part leaves out the translation, which means nothing to a direction. Scaling changes
    // the length, so it is set back to one.
    return Engine::Normalized(glm::mat3(placement) * direction);
}

FinishChange ReadFinishChange(const Entry& entry) {
    const auto share = [&](std::string_view key) -> std::optional<float> {
        // A missing key differs from 0: it leaves the inherited value alone.
        if (!entry.Has(key)) return std::nullopt;
        return Engine::Clamp01(entry[key].Number());
    };
    FinishChange change{std::nullopt, share("alpha"), share("gloss"), share("skin"), share("metal")};
    if (const auto color = entry.Find("color")) change.color = color->Color();
    return change;
}

Region ReadRegion(const Entry& entry, const Mat4& placement) {
    Field field = ReadShape(entry).Placed(placement);
    // The fade grows with the placement: 0.1 at a scale of 2 becomes 0.2. A negative value counts
    // as 0.
    const float softness = std::max(entry.Number("soft", 0), 0.0f) * ScaleOf(placement);
    if (entry.Flag("outside", false)) {
        // The fade stays outside the shape, so that inverting a region gives exactly the rest.
        field = Field({Box::Around(Vec3(kBoundless)), field.About().feature},
                      [shape = field, softness](Vec3 p) { return softness - shape(p); });
    }
    return {field, softness};
}

/// `outer` places the space around the entry, and `own` the entry's own.
SolidSettings ReadSettings(const Entry& entry, SolidSettings settings, const Mat4& outer, const Mat4& own) {
    if (const auto part = entry.Find("part")) {
        settings.part = part->Text();
        // An inherited pivot belongs to the part that is left behind. The entry's own pivot is
        // read after this, so that it survives.
        settings.pivot = Vec3(0.0f);
    }
    if (const auto pivot = entry.Find("pivot")) settings.pivot = PointIn(own, pivot->Vector());
    if (const auto axis = entry.Find("uv")) settings.uvAxis = axis->Axis();
    if (const auto side = entry.Find("seenFrom")) settings.seenFrom = DirectionIn(outer, side->Direction());
    if (const auto clip = entry.Find("clip")) {
        const auto corners = clip->Items();
        if (corners.size() != 2) clip->Fail("must be the lowest and the highest corner");
        const Vec3 a = PointIn(outer, corners[0].Vector());
        const Vec3 b = PointIn(outer, corners[1].Vector());
        // Turning or mirroring can swap the corners, so they are sorted again. The clip stays in
        // line with the axes of the model and replaces an inherited one.
        settings.clip = {glm::min(a, b), glm::max(a, b)};
    }
    // Lengths on a group count in the space of its children, those on a solid in the space around
    // it. A solid scaled by 3 in a group scaled by 2 turns a cell of 0.1 into 0.2, not 0.6.
    const float scale = ScaleOf(entry.Has("solids") ? own : outer);
    if (const auto cell = entry.Find("cell")) settings.cell = cell->Positive() * scale;
    if (const auto error = entry.Find("error")) settings.error = error->Positive() * scale;
    if (const auto edge = entry.Find("maxEdge")) settings.maxEdge = edge->Positive() * scale;
    settings.occludes = entry.Flag("occludes", settings.occludes);
    settings.ghost = entry.Flag("ghost", settings.ghost);
    ReadFinishChange(entry).ApplyTo(settings.finish, 1);
    return settings;
}

std::vector<Face> BoxFaces(Vec3 half) {
    std::vector<Face> faces;
    for (int axis = 0; axis < 3; ++axis) {
        // Gives one half side as a vector. For a half size of (1, 2, 3) and axis 0, the turns 0, 1
        // and 2 give (1, 0, 0), (0, 2, 0) and (0, 0, 3).
        const auto along = [&](int turn) { return glm::mat3(1.0f)[(axis + turn) % 3] * half; };
        const Vec3 u = along(1);
        const Vec3 v = along(2);
        for (const Vec3& centre : {along(0), -along(0)}) {
            // Opposite faces list their corners in the same order, so only the last value tells
            // which way is out.
            faces.push_back({{centre - u - v, centre + u - v, centre + u + v, centre - u + v}, centre});
        }
    }
    return faces;
}

std::vector<Face> LatheFaces(const Entry& list, int facets) {
    std::vector<Vec2> profile;
    for (const Entry& point : list.Items()) profile.emplace_back(point.Numbers(2));
    // The profile must run upwards, or the outward directions worked out below would point
    // inwards.
    if (profile.front().y > profile.back().y) std::ranges::reverse(profile);
    // The added points on the axis close the bottom and the top.
    profile.insert(profile.begin(), {0.0f, profile.front().y});
    profile.emplace_back(0.0f, profile.back().y);
    std::vector<Face> faces;
    for (int facet = 0; facet < facets; ++facet) {
        const auto turned = [&](Vec2 point, float side) {
            // A facet reaches half a step to either side of its middle. With four facets, the
            // first spans -45 to 45 degrees around the negative z axis.
            const float angle = 2 * Engine::kPi * (static_cast<float>(facet) + side) / static_cast<float>(facets);
            return Vec3(point.x * std::sin(angle), point.y, -point.x * std::cos(angle));
        };
        for (std::size_t i = 1; i < profile.size(); ++i) {
            const Vec2 low = profile[i - 1];
            const Vec2 high = profile[i];
            // The outward direction is the profile's step turned by a right angle. A wall from (1,
            // 0) to (1, 2) gives (2, 0), away from the axis, and the bottom cap from (0, 0) to (1,
            // 0) gives (0, -1), downwards.
            faces.push_back({{turned(low, -0.5f), turned(low, 0.5f), turned(high, 0.5f), turned(high, -0.5f)},
                             turned({high.y - low.y, low.x - high.x}, 0)});
        }
    }
    return faces;
}

std::vector<Face> ReadFaces(const Entry& entry, const Mat4& placement) {
    std::vector<Face> faces;
    if (entry.Flag("flat", false)) faces = BoxFaces(entry["box"].Vector());
    if (const auto facets = entry.Find("facets")) faces = LatheFaces(entry["lathe"], facets->Count(kMaxFacets));
    for (Face& face : faces) {
        for (Vec3& corner : face.corners) corner = PointIn(placement, corner);
        // The inverse transpose keeps the direction at right angles to the face when the scale is
        // uneven. Its length is not one afterwards.
        face.outwards = glm::inverse(glm::transpose(glm::mat3(placement))) * face.outwards;
    }
    return faces;
}

Move ReadMove(const Entry& entry, const Mat4& placement) {
    entry.Allow({FormKeys(), PlacementKeys(), kMoveKeys});
    // Apart from the region, the values stay in the entry's own space, so the placement is handed
    // on with them. Without a form there is no region, and the pivot falls back to "at", then to
    // the origin.
    return {placement,
            HasForm(entry) ? std::optional(ReadRegion(entry, placement)) : std::nullopt,
            entry.Vector("pivot", entry.Vector("at", Vec3(0.0f))),
            entry.Vector("move", Vec3(0.0f)),
            entry.Vector("turn", Vec3(0.0f)),
            entry.Vector("resize", Vec3(1.0f)),
            entry.Number("swell", 0)};
}

class DesignReader {
public:
    Design Read(const Entry& recipe) {
        recipe.Allow({PlacementKeys(), kFinishKeys, kSettingKeys, kGroupKeys, kModelKeys});
        for (const Mat4& placement : ReadPlacements(recipe)) ReadCopy(recipe, {}, Mat4(1.0f), placement);
        Box bounds;
        for (const Solid& solid : design_.solids) {
            // Ghosts do not count towards the size, so a recipe made only of ghosts has nothing to
            // draw.
            if (!solid.settings.ghost) bounds = bounds.United(solid.Bounds());
        }
        design_.size = bounds.LongestSide();
        if (!(design_.size > 0)) recipe["solids"].Fail("there is nothing to draw");
        // A model 2 units long gets a reach of 0.12 unless the recipe sets one.
        design_.occlusionReach = std::max(recipe.Number("occlusion", design_.size * kOcclusionPerSize), 0.0f);
        // The key takes a flag or a direction. False does the same as leaving it out, and true
        // picks the key light.
        if (const auto light = recipe.Find("light"); light && (!light->IsFlag() || light->Flag())) {
            design_.towardsLight = light->IsFlag() ? kTowardsKeyLight : light->Direction();
        }
        if (const auto budget = recipe.Find("triangles")) design_.triangleBudget = budget->Count(kMaxTriangles);
        return std::move(design_);
    }

private:
    /// One copy of a solid or of a group.
    void ReadCopy(const Entry& entry, const SolidSettings& inherited, const Mat4& outer, const Mat4& own) {
        const SolidSettings settings = ReadSettings(entry, inherited, outer, own);
        // Names are registered before the children are read, so a group's morphs get lower indices
        // than new ones inside it.
        for (const Entry& morph : entry.Items("morphs")) MorphIndex(morph);
        const std::size_t first = design_.solids.size();
        if (entry.Has("solids")) {
            for (const Entry& chain : entry.Items("chains")) ReadChain(chain, own);
            for (const Entry& child : entry.Items("solids")) ReadChild(child, settings, own);
        } else {
            ReadSolid(entry, settings, own);
        }
        // The solids added since `first` are exactly those of this copy. The span is taken only
        // now because adding solids can move the list, and neither paints nor morphs add any to
        // it.
        const auto solids = std::span(design_.solids).subspan(first);
        for (const Entry& paint : entry.Items("paint")) ReadPaint(paint, own, solids);
        for (const Entry& morph : entry.Items("morphs")) ReadMorph(morph, settings, own, solids);
    }

    void ReadChild(const Entry& child, const SolidSettings& settings, const Mat4& outer) {
        if (child.Has("solids")) {
            child.Allow({PlacementKeys(), kFinishKeys, kSettingKeys, kGroupKeys});
        } else {
            child.Allow({PlacementKeys(), kFinishKeys, kSettingKeys, FormKeys(), kSolidKeys});
        }
        for (const Mat4& placement : ReadPlacements(child)) ReadCopy(child, settings, outer, outer * placement);
    }

    void ReadSolid(const Entry& entry, const SolidSettings& settings, const Mat4& placement) {
        Solid solid{ReadForm(entry).Placed(placement), settings, ReadFaces(entry, placement)};
        const float size = solid.Bounds().LongestSide();
        if (!settings.ghost && size >= kBoundless) entry.Fail("has no end, so it needs a \"clip\"");
        // A cell of 0 means that none was set, and the check also keeps it out of the division. A
        // solid 30 long with cells of 0.01 would need 3000 a side and is refused.
        if (!settings.ghost && settings.cell > 0 && size / settings.cell > kMaxCellsPerSide) {
            entry.Fail(fmt::format("is too large for cells of {}", settings.cell));
        }
        design_.solids.push_back(std::move(solid));
    }

    static void ReadPaint(const Entry& entry, const Mat4& placement, std::span<Solid> solids) {
        entry.Allow({FormKeys(), PlacementKeys(), kFinishKeys, kPaintKeys});
        const Paint paint{ReadRegion(entry, placement), ReadFinishChange(entry), entry.Number("amount", 1)};
        for (Solid& solid : solids) {
            solid.paints.push_back(paint);
            const auto isCrisp = [](const Paint& other) { return other.region.softness == 0; };
            // The limit holds for each solid and includes paints from entries further in, which
            // were added first.
            if (std::ranges::count_if(solid.paints, isCrisp) > Design::kMaxCrispPaints) {
                entry.Fail("is one crisp paint too many for a solid");
            }
        }
    }

    std::size_t MorphIndex(const Entry& morph) {
        auto& names = design_.morphNames;
        const std::string name = morph["name"].Text();
        // Morphs of the same name share an index across the model. With "smile" and "blink" known,
        // "blink" gives 1 and a new name gives 2.
        const auto index = static_cast<std::size_t>(std::ranges::find(names, name) - names.begin());
        if (index == names.size()) names.push_back(name);
        return index;
    }

    void ReadMorph(const Entry& entry, const SolidSettings& settings, const Mat4& placement, std::span<Solid> solids) {
        entry.Allow({kMorphKeys});
        Morph morph{MorphIndex(entry)};
        if (const auto along = entry.Find("along")) morph.along = DirectionIn(placement, along->Direction());
        for (const Entry& move : entry.Items("moves")) morph.moves.push_back(ReadMove(move, placement));
        // The target is read by a reader of its own, so its solids are not drawn. Only their
        // fields are used below, and its chains and morph names are dropped.
        DesignReader changed;
        if (const auto target = entry.Find("to")) {
            changed.ReadCopy(*target, settings, placement, placement);
            if (changed.design_.solids.size() != solids.size()) entry.Fail("must not change the number of solids");
        }
        for (std::size_t i = 0; i < solids.size(); ++i) {
            // Solids are paired by their order in the recipe. Without "to" no target is set, and
            // the moves alone make the morph.
            if (!changed.design_.solids.empty()) morph.target = changed.design_.solids[i].field;
            solids[i].morphs.push_back(morph);
        }
    }

    void ReadChain(const Entry& entry, const Mat4& placement) {
        entry.Allow({kChainKeys});
        BoneChain chain{entry["name"].Text()};
        for (const Entry& joint : entry["joints"].Items()) chain.joints.push_back(PointIn(placement, joint.Vector()));
        // The count runs over all chains and copies, so a group placed twice counts its joints
        // twice.
        jointCount_ += chain.joints.size();
        // Two equal neighbours would make a bone without length or direction.
        if (chain.joints.size() < 2 || std::ranges::adjacent_find(chain.joints) != chain.joints.end()) {
            entry["joints"].Fail("needs at least two points, each apart from the one before");
        }
        if (jointCount_ > kMaxJoints) entry["joints"].Fail(fmt::format("a model has at most {} joints", kMaxJoints));
        design_.chains.push_back(std::move(chain));
    }

    Design design_;
    std::size_t jointCount_ = 0;
};

}  // namespace

void FinishChange::ApplyTo(Finish& finish, float amount) const {
    const auto blend = [&](auto& value, const auto& wanted) {
        // Values that are not set stay as they are. A gloss of 0.2 with 1 wanted and an amount of
        // 0.25 becomes 0.4.
        if (wanted) value = glm::mix(value, *wanted, amount);
    };
    blend(finish.color, color);
    blend(finish.alpha, alpha);
    blend(finish.gloss, gloss);
    blend(finish.skin, skin);
    blend(finish.metal, metal);
}

float Region::WeightAt(Vec3 point) const {
    if (field.IsBeyond(point, softness)) return 0;
    // A soft region has full weight up to the surface and fades to nothing at `softness` beyond
    // it. A crisp one is all or nothing, and the surface itself counts as outside.
    return softness > 0 ? SmoothStep(softness, 0, field(point)) : static_cast<float>(field(point) < 0);
}

Design Design::Read(const Entry& recipe) {
    return DesignReader().Read(recipe);
}

}  // namespace Studio
