#pragma once

#include "engine/physics/rigidbody.h"

namespace Engine {

/// Pulls the body of its node and another one, or a point of the world, until their anchors are between the least and
/// the greatest distance apart. Within that band it is slack.
class SpringJoint : public Component {
public:
    static void Describe(Fields<SpringJoint>& f);

    Rigidbody* ConnectedBody() const { return connectedBody_.Get(); }
    /// The joint lets go when that body is destroyed.
    void SetConnectedBody(Rigidbody* body);

    float spring = 10.0f;
    float damper = 0.2f;
    float minDistance = 0.0f;
    float maxDistance = 0.0f;
    Vec3 anchor;
    Vec3 connectedAnchor;  ///< Local to the connected body; in the world without one.
    /// Puts `connectedAnchor` where `anchor` is at the first physics step after connecting.
    bool autoConfigureConnectedAnchor = true;
    bool enableCollision = false;  ///< Between the two bodies.

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Dynamics;

    Handle<Rigidbody> connectedBody_;
    bool isAnchored_ = false;
};

}  // namespace Engine
