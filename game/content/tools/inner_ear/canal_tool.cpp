#include "game/content/tools/inner_ear/canal_tool.h"

#include "game/core/input/input_manager.h"

namespace Sanavel {
namespace {

constexpr float kHintDrop = 0.15f;

}  // namespace

void CanalTool::Describe(Fields<CanalTool>& f) {
    f.Base<SweepTool>();
    f.Optional("m_zAxisSpeed", &CanalTool::zAxisSpeed_);
}

void CanalTool::Init(DiseaseData* diseaseData) {
    SweepTool::Init(diseaseData);
    CreateTutorialHandler(kHintDrop);
}

void CanalTool::OnDrag() {
    MoveTool({InputManager::DragDelta(), 0});
}

void CanalTool::MoveTool(Vec3 drag) {
    Node& node = GetNode();
    const Vec3 center = CenterOfOrgan()->Position();
    const Vec2 radius = Normalized(Vec2(node.Position() - center));
    const float across = radius.x * drag.y - radius.y * drag.x;
    node.RotateAround(center, kForward, Time::Delta() * rotateSpeed_ * across);

    if (const DiseaseHandler* nearest = NearestUntreated()) {
        const float tipLead = Tip().Position().z - node.Position().z;
        MoveToDepth(nearest->GetNode().Position().z - tipLead).Ease(Ease::Linear);
    }
}

DiseaseHandler* CanalTool::NearestUntreated() const {
    return diseaseService_->GetClosestDiseaseUnlocked(diseaseData_, Tip().Position());
}

Tween CanalTool::MoveToDepth(float z) {
    StopDepthMove();
    Node* node = &GetNode();
    const auto setDepth = [node](float depth) { node->SetPosition({Vec2(node->Position()), depth}); };
    depthMove_ = Tween::Value(node, node->Position().z, z, zAxisSpeed_, setDepth).Owner(this);
    return depthMove_;
}

}  // namespace Sanavel
