#pragma once

#include <functional>

#include "engine/render/mesh.h"
#include "engine/scene/component.h"
#include "engine/tween/animation_curve.h"
#include "game/prelude.h"

namespace Engine {
class MeshRenderer;
class Rigidbody;
}  // namespace Engine

namespace Sanavel {

/// One ring of a tube.
struct CapsuleGenerationData {
    Vec3 Back() const { return -forward; }
    Vec3 Down() const { return -up; }
    Vec3 Left() const { return -right; }

    Vec3 position;
    float radius = 0;
    Vec3 forward, right, up;
};

/// How the direction at a point follows from its neighbours.
enum class ForwardCalculationMode { NextLast, NextCurrentLast, NextCurrentLastWeighted };

/// The stages that run as jobs. Authored as a list of names.
enum class ParallelFlags { BaseData = 2, Data = 4, Mesh = 8, All = 14 };

/// Rebuilds, in every physics step, a soft tube with round ends that runs through a row of bodies. The mesh is in the
/// world's space, so its renderer belongs at the origin.
class CapsuleGenerator : public Component {
public:
    /// Of a mesh that is built without jobs: six for each quad.
    static constexpr std::size_t kMostIndices = 393390;

    static void Describe(Fields<CapsuleGenerator>& f);

    void AddBody(Rigidbody& body);
    /// Takes every body below this node.
    void PopulateBodies();
    /// The mesh keeps its last shape while there are fewer than two bodies. Once it is at its limit, it is empty for
    /// good.
    void Evaluate();

    const std::vector<Handle<Rigidbody>>& AllBodies() const { return allBodies_; }
    const std::vector<CapsuleGenerationData>& GenerationData() const { return generationData_; }
    bool AtLimit() const { return atLimit_; }

protected:
    void OnCreate() override;
    void OnFixedUpdate() override { Evaluate(); }

private:
    bool IsParallel(ParallelFlags stage) const { return (parallelFlags_ & static_cast<int>(stage)) != 0; }
    /// In order, as a job if the stage is flagged.
    void ForEach(ParallelFlags stage, std::size_t count, const std::function<void(std::size_t)>& work) const;

    Vec3 ForwardAt(std::size_t index) const;
    void CalculateDirections();
    void InsertBezierPoints();
    void CalculateFrames();
    void AddEndCaps();
    void BuildMesh();
    /// For each slot of a ring, its shares of the ring's right and up.
    std::vector<Vec2> RingDirections() const;

    Handle<MeshRenderer> meshFilter_;
    std::vector<Handle<Rigidbody>> allBodies_;
    ForwardCalculationMode forwardCalculationMode_ = ForwardCalculationMode::NextLast;
    int precision_ = 8;  ///< Vertices in a ring.
    float radius_ = 0;
    AnimationCurve endRadiusCurve_;
    AnimationCurve endPointCurve_;
    int endPointCount_ = 0;
    float endDistance_ = 0;
    int parallelFlags_ = 0;
    float additionalDistance_ = 0;  ///< Longer stretches are filled in along a curve.
    float bezierWeight_ = 0;        ///< The curve's handles, as a share of the stretch.

    std::shared_ptr<Mesh> mesh_ = std::make_shared<Mesh>();
    bool atLimit_ = false;
    // Kept between passes for their memory.
    std::vector<Vec3> allPositions_;
    std::vector<CapsuleGenerationData> generationData_;
    std::vector<ModelVertex> vertices_;
    std::vector<std::uint32_t> triangles_;
};

}  // namespace Sanavel
