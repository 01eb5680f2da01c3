#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "tools/bake/field.h"

namespace Studio {

/// How a surface answers the light.
struct Finish {
    Vec3 color{0.9f};  ///< Linear.
    float alpha = 1;
    float gloss = 0.4f;
    float skin = 0;
    float metal = 0;
};

/// The members of a finish that an entry names.
struct FinishChange {
    std::optional<Vec3> color;
    std::optional<float> alpha, gloss, skin, metal;

    void ApplyTo(Finish& finish, float amount) const;
};

/// A place whose effect is full inside it, and gone `softness` outside it.
struct Region {
    Field field;
    float softness = 0;

    float WeightAt(Vec3 point) const;
};

struct Paint {
    Region region;  ///< With no softness, its edge is cut into the mesh.
    FinishChange change;
    float amount = 1;
};

/// One step of a blend shape that pushes vertices about. Its members are in the space that `placement` maps from.
struct Move {
    Mat4 placement{1.0f};
    std::optional<Region> region;  ///< Already in the model's space.
    Vec3 pivot{0.0f};
    Vec3 shift{0.0f};
    Vec3 turn{0.0f};
    Vec3 resize{1.0f};
    float swell = 0;
};

/// What one blend shape does to one solid: it slides onto `target`, then makes the moves.
struct Morph {
    std::size_t index = 0;  ///< Into `Design::morphNames`.
    std::optional<Field> target;
    std::optional<Vec3> along;
    std::vector<Move> moves;
};

/// A flat face of a solid that needs no field to be meshed.
struct Face {
    std::array<Vec3, 4> corners;
    Vec3 outwards;
};

/// What a solid takes from the groups around it unless it says otherwise. Lengths of 0 are chosen by the baker.
struct SolidSettings {
    std::string part = "Body";
    Vec3 pivot{0.0f};
    int uvAxis = 2;
    Finish finish;
    float cell = 0;
    float error = 0;
    float maxEdge = 0;
    Box clip = Box::Around(Vec3(kBoundless));
    std::optional<Vec3> seenFrom;
    bool occludes = true;
    bool ghost = false;
};

/// One closed shape with its own mesh. Everything is in the model's space.
struct Solid {
    Field field;
    SolidSettings settings;
    std::vector<Face> faces;
    std::vector<Paint> paints;
    std::vector<Morph> morphs;

    Box Bounds() const { return field.Bounds().Clipped(settings.clip); }
};

struct BoneChain {
    std::string name;
    std::vector<Vec3> joints;
};

/// A model recipe, checked and ready to bake.
struct Design {
    static constexpr int kMaxCrispPaints = 64;

    std::vector<Solid> solids;
    std::vector<std::string> morphNames;
    std::vector<BoneChain> chains;
    float size = 0;            ///< The longest side of the whole.
    float occlusionReach = 0;  ///< 0 bakes no occlusion.
    std::optional<Vec3> towardsLight;
    std::size_t triangleBudget = 0;  ///< 0 sets no limit.

    /// Takes an expanded recipe. Throws `ContentError`.
    static Design Read(const Entry& recipe);
};

}  // namespace Studio
