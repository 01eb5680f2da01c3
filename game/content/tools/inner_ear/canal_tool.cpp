/*
 * Steers a tool inside the ear canal: the finger only turns it around the axis, while its depth
 * follows the nearest unlocked ailment. Each drag applies the turn from CanalDragTurn and then
 * restarts the move in depth. Each update hands the way from tip to ailment to IdleWayHint, which
 * shows it once the player has been idle long enough.
 */
#include "game/content/tools/inner_ear/canal_tool.h"

#include "engine/render/camera.h"
#include "game/core/camera/camera_service.h"
#include "game/core/input/input_manager.h"
#include "game/levels/hints/hand_tutorials.h"

namespace Sanavel {
namespace {

constexpr float kHintDrop = 0.15f;
/// Without a finger on the screen, before the way to the nearest ailment is shown again.
constexpr Seconds kIdleTime = 2.5s;
/// Of one slide of the way.
constexpr Seconds kWayTime = 1s;

}  // namespace

float CanalDragTurn(const Camera& camera, Vec3 center, Vec3 tip) {
    const Vec2 drag = InputManager::DragDelta();
    // The axis where it passes the tip's depth, which is where the tip is seen to turn about.
    const Vec2 axis = camera.WorldToScreenPoint({center.x, center.y, tip.z});
    const Vec2 tipRadius = Vec2(camera.WorldToScreenPoint(tip)) - axis;
    const float reach = glm::length(tipRadius);
    // Within a pixel of the axis the tip has no clear direction, and dividing by so short a radius
    // would spin the tool or fail at zero.
    if (reach < 1) return 0;
    const Vec2 outward = tipRadius / reach;
    // The cross product keeps only the part of the drag across the radius. With the tip 200 pixels
    // to the right of the axis, a drag of 10 upwards gives 10 / 200 = 0.05 radians, about 2.9
    // degrees; a drag straight outwards gives 0.
    const float across = outward.x * drag.y - outward.y * drag.x;
    return glm::degrees(across / reach);
}

void IdleWayHint::Update(TutorialService& tutorials, bool isBusy, std::optional<std::pair<Vec2, Vec2>> way) {
    if (InputManager::ScreenTouchingRegardless() || isBusy || !way) {
        idle_ = {};
        if (!isBusy) hint_.Dismiss();
        return;
    }
    idle_ += Seconds(Time::Delta());
    if (idle_ < kIdleTime || hint_.IsShown()) return;
    // If no slide could be made, the idle time stays above the limit and the next frame tries
    // again.
    if (auto* slide = hint_.ShowSlide(tutorials, way->first, way->second)) slide->SetDuration(kWayTime);
}

void CanalTool::Describe(Fields<CanalTool>& f) {
    f.Base<SweepTool>();
    f.Optional("m_zAxisSpeed", &CanalTool::zAxisSpeed_);
}

void CanalTool::Init(DiseaseData* diseaseData) {
    SweepTool::Init(diseaseData);
    CreateTutorialHandler(kHintDrop);
}

void CanalTool::OnUpdate() {
    SweepTool::OnUpdate();
    if (!canMove_) return;
    std::optional<std::pair<Vec2, Vec2>> way;
    // While the figure eight is shown the way stays empty, which keeps the two hints apart and
    // holds the idle time at zero.
    if (const DiseaseHandler* nearest = NearestUntreated(); nearest && !eightSlideHandTutorial_.IsShown()) {
        way.emplace(WorldToCanvas(Tip().Position()), WorldToCanvas(nearest->GetNode().Position()));
    }
    idleHint_.Update(*tutorialService_, IsBusy(), way);
}

void CanalTool::OnDisable() {
    SweepTool::OnDisable();
    idleHint_.Dismiss();
}

void CanalTool::OnDrag() {
    MoveTool({InputManager::DragDelta(), 0});
}

void CanalTool::MoveTool(Vec3 /*drag*/) {
    Node& node = GetNode();
    const Vec3 center = CenterOfOrgan()->Position();
    if (const Camera* camera = cameraService_->GetMainCamera()) {
        // Turning about the forward axis leaves z alone, so it does not disturb a depth move under
        // way.
        node.RotateAround(center, kForward, CanalDragTurn(*camera, center, Tip().Position()));
    }

    if (const DiseaseHandler* nearest = NearestUntreated()) {
        // It is the tip that must reach the ailment, not the node: with the tip 3 ahead and the
        // ailment at z 10, the node goes to 7.
        const float tipLead = Tip().Position().z - node.Position().z;
        MoveToDepth(nearest->GetNode().Position().z - tipLead).Ease(Ease::Linear);
    }
}

DiseaseHandler* CanalTool::NearestUntreated() const {
    return diseaseService_->GetClosestDiseaseUnlocked(diseaseData_, Tip().Position());
}

Tween CanalTool::MoveToDepth(float z) {
    // Drags keep asking for new depths, and an older move left running would fight over z.
    StopDepthMove();
    Node* node = &GetNode();
    // Takes x and y afresh at every step, so turns made during the move are kept.
    const auto setDepth = [node](float depth) { node->SetPosition({Vec2(node->Position()), depth}); };
    depthMove_ = Tween::Value(node, node->Position().z, z, zAxisSpeed_, setDepth).Owner(this);
    return depthMove_;
}

}  // namespace Sanavel
