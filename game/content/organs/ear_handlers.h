#pragma once

#include "engine/async/task.h"
#include "engine/scene/template.h"
#include "game/content/organs/organ_data_helper.h"

namespace Sanavel {

/// The outer ear.
class EarOutsideHandler : public PerKindOrganHandler {
public:
    static void Describe(Fields<EarOutsideHandler>& f);

    /// The tool's spawn point when the kind has none.
    Node* GetOptionalTransform(const DiseaseData* diseaseData) const;
    // Blend shapes of the head, from 0 to 1.
    void SetBodyBlendShapeKeys(int key, float v);
    /// Moves a blend shape linearly to `target` (from 0 to 1) over `time`, one step after each frame. A `time` of zero
    /// changes nothing.
    Task<> SetBodyBlendShapeKeysAsync(int key, float target, Seconds time);

private:
    Handle<MeshRenderer> bodyRenderer_;
};

/// Scatters hairs, which are only scenery, over the wall of the ear canal.
class EarHandler : public Component {
public:
    static void Describe(Fields<EarHandler>& f);

protected:
    void OnStart() override;

private:
    LayerMask organHighLayerMask_;
    Template staticHairTemplate_;
    Handle<Node> staticHairParent_;
};

}  // namespace Sanavel
