#pragma once

#include "game/content/diseases/skin/skin_hole.h"

namespace Sanavel {

/// A pin stuck in the skin, which follows the tweezers. Bind "ScaleDown" to "onComplete" to close its hole.
class PinHole : public SkinHole {
public:
    static void Describe(Fields<PinHole>& f);

    void SetTweezersPos(Vec3 tweezersPos) override;
    void ScaleDown();

private:
    Handle<Node> pinObject_;
};

}  // namespace Sanavel
