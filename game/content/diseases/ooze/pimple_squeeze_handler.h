#pragma once

#include "engine/scene/template.h"
#include "game/prelude.h"

namespace Engine {
class LineRenderer;
class Rigidbody;
}  // namespace Engine

namespace Sanavel {

/// One link of a squeezed string.
class SqueezableObject : public Component {
public:
    static void Describe(Fields<SqueezableObject>& f);

    Rigidbody& Up() const;
    Rigidbody& Down() const;
    Vec3 UpPosition() const;
    Vec3 DownPosition() const;
    Vec3 CenterPosition() const { return (UpPosition() + DownPosition()) / 2.f; }

private:
    Handle<Rigidbody> up_;
    Handle<Rigidbody> down_;
};

/// Grows a chain of sprung links out of a point, and draws one line through them.
class PimpleSqueezeHandler : public Component {
public:
    static void Describe(Fields<PimpleSqueezeHandler>& f);

    void SetSpawnBodies(bool spawns) { spawnBodies_ = spawns; }
    void SetEvaluateRenderer(bool evaluates) { evaluateRenderer_ = evaluates; }
    /// Adds a link if one is due.
    void SpawnBody();
    void EvaluateLineRenderer();

    // For authoring.
    /// Gives the links' joints the four generation settings. New joints take only the distances.
    void OnValueChanged();
    /// Finds the line renderer on this node, or adds one.
    void OnEditorOpen();

protected:
    void OnStart() override;
    void OnFixedUpdate() override;
    void OnUpdate() override;

private:
    bool evaluateRenderer_ = false;
    bool spawnBodies_ = false;
    Template squeezableObjectTemplate_;
    Handle<LineRenderer> lineRenderer_;
    Handle<Node> generationTarget_;  ///< Where a new link begins.
    Handle<Node> generationSlot_;    ///< The links' parent.
    float generationMinDistance_ = 0;
    float generationMaxDistance_ = 0;
    float generationSpring_ = 0;
    float generationDamper_ = 0;
    float spawnInterval_ = 0;  ///< Seconds.

    std::vector<Handle<SqueezableObject>> squeezables_;
    // Seconds of physics steps since the start.
    double physicsTime_ = 0;
    double lastSpawnTime_ = 0;
};

}  // namespace Sanavel
