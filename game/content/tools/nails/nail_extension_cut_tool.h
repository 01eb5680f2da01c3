#pragma once

#include "game/content/tools/sweep_tool.h"

namespace Sanavel {

/// Clippers that take off every overgrown nail that their jaws pass. Their jaws must come right to the nail's free
/// edge, a spot that a figure eight drawn anywhere would not show, so the template's opening hint leads the jaws
/// there instead.
class NailExtensionCutTool : public SweepTool {
public:
    static void Describe(Fields<NailExtensionCutTool>& f);

protected:
    void OnStart() override;
    void OnDrag() override;

private:
    void Cut(DiseaseHandler& nail);
    void ScissorsAnim();

    Handle<Node> lever_;
    Handle<Node> top_;
    // Local angles, pressed.
    Vec3 leverGo_{0, 0, 15};
    Vec3 baseGo_{};
    Vec3 topGo_{0, 0, -2.5f};
    // And at rest.
    Vec3 baseRotL_{};
    Vec3 baseRotT_{};
};

}  // namespace Sanavel
