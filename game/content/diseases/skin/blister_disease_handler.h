#pragma once

#include "game/levels/diseases/disease_handler.h"

namespace Sanavel {

/// Shows nothing until it is cured; then it swells, by blend shape 0, and shrinks away.
class BlisterDiseaseHandler : public DiseaseHandler {
public:
    static void Describe(Fields<BlisterDiseaseHandler>& f);

    void Init(int setupIndex, Node& root) override;
    void SetAnimationBlend(float enlargeValue);
    void ScaleDown();

protected:
    void Complete() override;

private:
    Handle<MeshRenderer> skinnedMeshRenderer_;
};

}  // namespace Sanavel
