#pragma once

#include "engine/scene/template.h"
#include "game/prelude.h"

namespace Engine {
class SpringJoint;
}

namespace Sanavel {

class CapsuleGenerator;

/// Pushes bodies out along its forward axis, each hung on the one before, and hands them to a `CapsuleGenerator`.
class CapsuleBoneGenerator : public Component {
public:
    static void Describe(Fields<CapsuleBoneGenerator>& f);

    void SetUpdateEnabled(bool enabled) { updateEnabled_ = enabled; }
    void UpdateAllJoints();

protected:
    void OnUpdate() override;

private:
    void SpawnBody();
    void UpdateJoint(SpringJoint& joint) const;

    Handle<CapsuleGenerator> capsuleGenerator_;
    Template bodyTemplate_;
    Seconds interval_{};
    Handle<Node> targetTransform_;  ///< The bodies' parent.
    float startVelocity_ = 0;
    float spring_ = 10;
    float damper_ = 0.5f;
    float minDistance_ = 0.5f;
    float maxDistance_ = 0.7f;
    bool updateEnabled_ = false;
    int bodyLimit_ = 500;

    float lastSpawnTime_ = 0;
    std::vector<Handle<SpringJoint>> joints_;
};

}  // namespace Sanavel
