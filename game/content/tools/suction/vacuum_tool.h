#pragma once

#include "game/content/tools/suction/suction_tool.h"

namespace Sanavel {

/// The ear vacuum. Sideways drags turn it around the canal, and upward ones push it in. Its nozzle lies on the side
/// of its movement base's -y axis.
class VacuumTool : public SuctionTool {
public:
    static void Describe(Fields<VacuumTool>& f);

protected:
    void OnEnable() override;
    void OnUpdate() override;
    void OnDrag() override;
    void MoveTool(Vec3 positionMovement) override;

private:
    void LockObject(DiseaseHandler& closest);
    void Suck();

    Handle<Node> pump_;      ///< The nozzle's opening.
    float rotateSpeed_ = 0;  ///< Degrees for each unit of movement.
    float minZ_ = -1.5f;
    float maxZ_ = 1;
};

}  // namespace Sanavel
