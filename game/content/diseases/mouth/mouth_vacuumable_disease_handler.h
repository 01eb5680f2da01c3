#pragma once

#include "game/levels/diseases/disease_handler.h"

namespace Sanavel {

/// A tonsil stone in its hole. The suction tool moves the one and shapes the other. Its up axis leaves the tonsil.
class MouthVacuumableDiseaseHandler : public DiseaseHandler {
public:
    static void Describe(Fields<MouthVacuumableDiseaseHandler>& f);

    void Init(int setupIndex, Node& root) override;
    void ScaleDown();

    Node& StoneTransform() const { return *stoneTransform_; }
    /// Where the stone is when it is all but out.
    Node& HoleTarget() const { return *holeTarget_; }
    // The hole's blend shapes 0 and 1, from 0 to 100.
    void SetHoleOpening(float weight);
    void SetHoleRim(float weight);

protected:
    void OnStart() override;

private:
    Handle<Node> stoneTransform_;
    Handle<Node> holeTarget_;
    Handle<MeshRenderer> holeRenderer_;
    float camTurnPercent_ = 0;  ///< From 0 to 1.
};

}  // namespace Sanavel
