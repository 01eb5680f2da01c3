#pragma once

#include "game/levels/diseases/disease_handler.h"

namespace Engine {
class Collider;
}

// Each update operation adds one frame's worth of a rate per second, poses the jewellery and returns the progress.
namespace Sanavel {

/// An earring that slides out of the lobe, and flies on once it is free.
class DiseaseRemoveEarring : public DiseaseHandler {
public:
    static void Describe(Fields<DiseaseRemoveEarring>& f);

    float UpdateProgress(float rate);
    Node& ToolMoveTarget() const { return *toolMoveTarget_; }

protected:
    void OnStart() override;

private:
    Handle<Node> moveTarget_;
    Handle<Node> toolMoveTarget_;
    Handle<Node> upDirTarget_;  ///< Its up axis is the way out.
    float moveAmount_ = 0;      ///< In the world's units.
    Vec3 startPos_, endPos_;
};

/// The ball of a piercing, which is screwed off along its up axis.
class DiseaseRemovePiercingStep1 : public DiseaseHandler {
public:
    static void Describe(Fields<DiseaseRemovePiercingStep1>& f);

    float UpdateDisease(float rate);
    Node& PiercingHandle() const { return *piercingHandle_; }
    /// For authoring: takes the ball's present pose for its start.
    void SetStart();

    // The ball's local pose.
    Vec3 EndPosition() const;
    Vec3 EndRotation() const { return startRotation_ + Vec3(0, rotateAmount_, 0); }
    Vec3 GetCurrentPosition(float t) const { return Lerp(startPosition_, EndPosition(), t); }
    Vec3 GetCurrentRotation(float t) const { return ToEuler(Lerp(Euler(startRotation_), Euler(EndRotation()), t)); }
    void SetPosAndRot(float t);

private:
    Handle<Node> piercingHandle_;
    Vec3 startPosition_;
    Vec3 startRotation_;
    float moveAmount_ = 0;
    float rotateAmount_ = 0;  ///< Degrees; it turns the short way, so less than 180.
};

/// The bar of a piercing, which slides out and then flies to the organ's optional point for its kind.
class DiseaseRemovePiercingStep2 : public DiseaseHandler {
public:
    static void Describe(Fields<DiseaseRemovePiercingStep2>& f);

    void Init(int setupIndex, Node& root) override;
    float UpdatePiercing(float rate);
    void SetEnabledStartCollider(bool enabled);
    void BeginFinishSeq();

    Node& ToolMoveTarget() const { return *toolMoveTarget_; }
    Vec3 MovementDir() const { return -forwardHelper_->Up(); }
    /// Just clear of the ear.
    Vec3 AnimPositionStep1() const;

private:
    Handle<Node> piercingParent_;
    Handle<Node> forwardHelper_;
    Handle<Node> toolMoveTarget_;
    float progressMoveAmount_ = 0;  ///< In the world's units.
    Handle<Collider> startCollider_;
    Vec3 startPosition_, endPosition_;
};

}  // namespace Sanavel
