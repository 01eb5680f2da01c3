#pragma once

#include <stop_token>

#include "game/content/tools/mouth/mouth_tool.h"

namespace Sanavel {

class CleanTheToothDiseaseHandler;

/// The tooth brush. It snaps onto a bad tooth, is dragged up with it, carries it off and comes back for the next.
class CleanTheToothToolHandler : public MouthTool {
public:
    static void Describe(Fields<CleanTheToothToolHandler>& f);

    /// From the snap until it is back.
    bool Targeting() const { return targeting_; }
    /// It moves by itself, and drags do nothing.
    bool Repositioning() const { return repositioning_; }

protected:
    void OnDisable() override;
    void OnDrag() override;
    void OnTouchUp() override;
    void OnTargetDisease() override;

private:
    void Pull(CleanTheToothDiseaseHandler& tooth, float pixels);
    void CarryOff(CleanTheToothDiseaseHandler& tooth);
    void DropAndReturn();
    void SetPosSeq(Vec3 targetPosition, Seconds duration, Seconds delay = {}, std::function<void()> action = {});
    /// Foams the brush up, or rinses it.
    Task<> SetRendererBlend(bool fill);

    Handle<MeshRenderer> toolRenderer_;
    float progressMul_ = 0;  ///< Progress a second for each pixel of a frame's upward drag.
    bool targeting_ = false;
    bool repositioning_ = false;
    Vec3 snapStartPosition_{};
    bool upTutorialPlayed_ = false;
    HandHint slideHandTutorial_;
    Handle<SoundComponent> soundComponent0_;  ///< The brushing loop.
    Handle<SoundComponent> soundComponent1_;  ///< The tooth coming free.
    Vec2 pitchRange_{1, 1};
    Tween posSeq_;
    std::stop_source rendererTokenSource_;
};

}  // namespace Sanavel
