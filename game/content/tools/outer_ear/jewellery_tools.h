#pragma once

#include "engine/tween/animation_curve.h"
#include "game/content/tools/outer_ear/jewellery_tool.h"

namespace Sanavel {

class DiseaseRemoveEarring;
class DiseaseRemovePiercingStep1;
class DiseaseRemovePiercingStep2;
class FiringAudioPlayer;

/// Grips an earring, and pulls it out to the right.
class ToolRemoveEarring : public JewelleryTool {
public:
    static void Describe(Fields<ToolRemoveEarring>& f);

    ToolRemoveEarring() : JewelleryTool(10) {}

    DiseaseRemoveEarring* TargetedDisease() const;
    void AnimateHolder(float angle);

protected:
    void OnOwnStepStarted() override { AnimateHolder(animHolderStart_); }
    Node& Anchor() const override;
    float AlongPull(Vec2 drag) const override { return drag.x; }
    void OnRelease() override;
    void OnToolMoveComplete() override;
    void Pull(float rate) override;

private:
    Task<> FinishMove();

    Handle<Node> holder1_;
    Handle<Node> holder2_;
    // Degrees.
    float animHolderStart_ = 50;
    float animHolderHold_ = 0;
    float animHolderFinish_ = -10;
    Handle<FiringAudioPlayer> connectAudioPlayer_;
};

/// Screws the ball off a piercing with drags up and down, and keeps it.
class ToolRemovePiercingStep1 : public JewelleryTool {
public:
    static void Describe(Fields<ToolRemovePiercingStep1>& f);

    ToolRemovePiercingStep1() : JewelleryTool(1) {}

    void Init(DiseaseData* diseaseData) override;
    DiseaseRemovePiercingStep1* TargetedDisease() const;

protected:
    Node& Anchor() const override;
    float AlongPull(Vec2 drag) const override { return std::abs(drag.y); }
    void OnRelease() override { starting_ = false; }
    void OnToolMoveComplete() override { OnHandReaches(); }
    void Pull(float rate) override;

private:
    void OnHandReaches();

    float handMaxRotation_ = 0;  ///< Degrees.
    AnimationCurve handTurnCurve_ = AnimationCurve::Linear(0, 0, 1, 1);
    Vec3 handStartRotation_;
    Vec3 handEndRotation_;
};

/// Pulls the bar of a piercing out to the left. The ear gives at each of its two holes until the bar has left it.
class ToolRemovePiercingStep2 : public JewelleryTool {
public:
    static void Describe(Fields<ToolRemovePiercingStep2>& f);

    ToolRemovePiercingStep2() : JewelleryTool(1) {}

    DiseaseRemovePiercingStep2* TargetedDisease() const;
    void AnimateHolder(bool close);

protected:
    void OnOwnStepStarted() override;
    Node& Anchor() const override;
    float AlongPull(Vec2 drag) const override { return -drag.x; }
    void OnToolMoveComplete() override;
    void Pull(float rate) override;

private:
    Handle<Node> holderSide1_;
    Handle<Node> holderSide2_;
    float holderAnimVal_ = 0;  ///< Degrees.
    Seconds holderAnimDur_{};
    bool shape0MovedBack_ = false;
};

}  // namespace Sanavel
