#pragma once

#include "game/levels/hints/hand_hint.h"
#include "game/levels/tools/advanced_tool_handler_base.h"

namespace Sanavel {

class MouthOrganHandler;
class SoundComponent;

/// What the dentist's tools share: each turns the mouth's camera to the ailment in hand and opens with a figure eight.
class MouthTool : public AdvancedToolHandlerBase {
protected:
    static constexpr float kHapticAmplitude = 0.4f;
    static constexpr float kHintDrop = 0.15f;  ///< Of the screen's height.

    void OnStart() override;
    void OnDisable() override;
    void OnMiniGameStepStarted(const MiniGameStepStarted& signal) final;
    void ProgressChangeUpdated(bool /*changedToTrue*/) override {}
    void OnTargetDisease() override {}
    /// The tool's own start, once the camera is on its way.
    virtual void Begin() { ShowEightHint(); }

    MouthOrganHandler& Mouth() const;
    void ShowEightHint();
    /// For each frame of work.
    static void PlayHaptic(float amplitude = kHapticAmplitude);

    HandHint eightSlideHandTutorial_;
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
