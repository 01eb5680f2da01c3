#pragma once

#include "game/content/tools/inner_ear/canal_tool.h"
#include "game/content/tools/suction/suction_tool.h"

namespace Sanavel {

/// The ear vacuum. A drag around the canal turns it with the finger, and it goes in or out to the depth of the nearest
/// lump by itself. Its nozzle lies on the side of its movement base's -y axis. Once it holds a lump it stays there, but
/// a drag on a later touch pulls it off again: the lump keeps what has been sucked, and is held again only when the
/// nozzle comes back towards it.
class VacuumTool : public SuctionTool {
public:
    static void Describe(Fields<VacuumTool>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnTouchDown() override;
    void OnDrag() override;
    void MoveTool(Vec3 positionMovement) override;

private:
    void LockObject(DiseaseHandler& closest);
    void Suck();
    /// Pulls the nozzle off the lump that it holds, for a drag that means to take it elsewhere.
    void FollowDragAway();
    /// Whether `disease` may be held, after it was let go.
    bool MayHold(const DiseaseHandler& disease);

    Handle<Node> pump_;  ///< The nozzle's opening.
    float minZ_ = -1.5f;
    float maxZ_ = 1;
    Handle<DiseaseHandler> letGo_;  ///< Not to be held again while the nozzle goes away from it.
    float farthestFromLetGo_ = 0;
    bool isLockingTouch_ = false;  ///< The touch that brought the lock, which only pumps from the next one on.
    float dragAway_ = 0;           ///< Since this touch came down while holding, as a share of the screen's width.
    /// From the first lock on, which ends the opening hint.
    IdleWayHint idleHint_;
    bool hasLocked_ = false;
};

}  // namespace Sanavel
