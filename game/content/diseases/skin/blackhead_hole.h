#pragma once

#include "game/content/diseases/skin/skin_hole.h"

namespace Engine {
class Animator;
}

namespace Sanavel {

/// The plug of a blackhead.
class Blackhead : public Component {
public:
    static void Describe(Fields<Blackhead>& f);

    /// Scrubs the animator's "progress".
    void SetProgress(float value);
    /// Lets it fall, and destroys it 2 s later.
    void Drop();

private:
    Handle<Rigidbody> rigidbody_;
    Handle<Animator> animator_;
};

/// Cured as soon as its plug is out. It never fires `ProgressUpdated`.
class BlackheadHole : public SkinHole {
public:
    static void Describe(Fields<BlackheadHole>& f);

    void ScaleDown();

protected:
    void OnProgressUpdated() override;

private:
    Handle<Blackhead> blackhead_;
};

}  // namespace Sanavel
