#pragma once

#include "game/levels/hints/hand_hint.h"
#include "game/levels/tools/advanced_tool_handler_base.h"

namespace Sanavel {

class MouthOrganHandler;
class SoundComponent;

/// What the dentist's tools share: each turns the mouth's camera to the ailment in hand and opens with a figure eight.
class MouthTool : public AdvancedToolHandlerBase {
public:
    static void Describe(Fields<MouthTool>& f);

protected:
    static constexpr float kHapticAmplitude = 0.4f;
    static constexpr float kHintDrop = 0.15f;  ///< Of the screen's height.

    void OnStart() override;
    void OnDisable() override;
    void OnMiniGameStepStarted(const MiniGameStepStarted& signal) final;
    void ProgressChangeUpdated(bool /*changedToTrue*/) override {}
    void OnTargetDisease() override {}
    void MoveTool() override;
    /// The tool's own start, once the camera is on its way.
    virtual void Begin() { ShowEightHint(); }

    MouthOrganHandler& Mouth() const;
    void ShowEightHint();
    /// For each frame of work.
    static void PlayHaptic(float amplitude = kHapticAmplitude);

    HandHint eightSlideHandTutorial_;

private:
    /// How many times as far as a drag across the screen a drag up or down it moves the tool: more than 1 for a tool
    /// that moves over a surface that the camera sees at a slant, so that it keeps pace with the finger both ways.
    float upDragShare_ = 1;
    std::string hintText_;  ///< Shown with the figure eight: what the gesture alone cannot tell.
};

/// A tool whose loop fades out on its own, instead of being cut off when the tool goes.
class LoopingMouthTool : public MouthTool {
public:
    static void Describe(Fields<LoopingMouthTool>& f);

    void Hide(std::function<void()> callback) override;

protected:
    void OnDisable() override;

    /// None soon after the tool has begun to hide.
    Handle<SoundComponent> soundComponent_;
};

}  // namespace Sanavel
