#pragma once

#include "engine/scene/template.h"
#include "game/prelude.h"

namespace Sanavel {

/// The stand on which the unlock popup shows a tool, swinging and bobbing.
class PreviewPlatformHandler : public Component {
public:
    /// To either side of where it stands, about the up axis.
    static constexpr float kSwingAngle = 30;

    static void Describe(Fields<PreviewPlatformHandler>& f);

    void ShowObject(const Template& model);
    void HideObject();

protected:
    void OnStart() override;

private:
    void DestroyModel();

    Handle<Node> objectParent_;
    float turnSpeed_ = 30;  ///< Degrees a second.
    Handle<Node> currentModel_;
};

}  // namespace Sanavel
