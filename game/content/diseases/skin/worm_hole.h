#pragma once

#include "game/content/diseases/skin/skin_hole.h"

namespace Engine {
class SpringBoneChain;
}

namespace Sanavel {

/// One unit long along z, with the end that the tweezers grip at its origin.
class Worm : public Component {
public:
    static void Describe(Fields<Worm>& f);

    /// Lets it dangle.
    void ActiveSpringBoneChain();
    void ChangeParent(Node& parent);
    /// Lets it fall, and destroys it 2 s later.
    void DropWorm();

protected:
    void OnCreate() override;

private:
    Handle<Node> rootPosition_;
    Handle<Rigidbody> rigidBody_;
    Handle<SpringBoneChain> springBoneChain_;
};

/// The worm stretches with the progress. The hole closes just short of the end, but is cured only at 1.
class WormHole : public SkinHole {
public:
    static void Describe(Fields<WormHole>& f);

    Worm& GetWorm() const { return *worm_; }
    /// Until it is pulled out.
    bool HoldsWorm() const { return worm_ && worm_->GetNode().Parent() == &GetNode(); }
    void ScaleDown();

protected:
    void OnCreate() override;
    void OnProgressUpdated() override;

private:
    void StretchWorm();

    Handle<Worm> worm_;
    Handle<Node> wormParticle_;
    float wormScaleSize_ = 1;  ///< The worm's length at full progress, in multiples of its z scale at rest.
    Vec3 baseScale_;
    bool progressCompleted_ = false;
};

}  // namespace Sanavel
