#pragma once

#include "game/levels/hints/base_hand_tutorial.h"
#include "game/levels/hints/hand_hint.h"
#include "game/levels/tools/advanced_tool_handler_base.h"

namespace Sanavel {

class ControlledAudioPlayer;
class EarOutsideHandler;

/// What the outer ear's dragged tools share. Each glides onto its one ailment, shows a slide hint there until the
/// screen is touched, and then turns drags into progress, with a looping sound. The hint comes back whenever the
/// finger has been off the screen for a while before the work is done.
class OuterEarTool : public AdvancedToolHandlerBase {
public:
    /// It has arrived, and drags count.
    bool Started() const { return started_; }
    /// Its work is done.
    bool Finishing() const { return finishing_; }

protected:
    static constexpr Seconds kGlideTime = 1s;

    void OnUpdate() override;
    void OnMiniGameStepStarted(const MiniGameStepStarted& signal) final;
    void OnTargetDisease() final {}

    /// The camera is already on its way.
    virtual void OnOwnStepStarted() {}
    /// Whether this frame's drag keeps the sound going.
    virtual bool IsWorkingDrag() const = 0;

    EarOutsideHandler& Ear() const;
    struct HintLook {
        RepeatType repeat = RepeatType::Restart;
        Seconds duration{};  ///< Zero keeps the hint's own.
        std::string text;    ///< What the hand alone cannot tell: which way, and how.
    };
    /// Both are shares of the screen: from its centre, and on from there.
    SlideHandTutorial* ShowHint(Vec2 from, Vec2 slide, HintLook look);
    /// The sound and the haptic of one frame's work.
    void PlayFeedback();
    void Finish();

    Handle<ControlledAudioPlayer> audioPlayer_;
    HandHint slideTutorial_;
    bool started_ = false;
    bool finishing_ = false;

private:
    struct Hint {
        Vec2 from;
        Vec2 slide;
        HintLook look;
    };
    void BringHintBack(bool isTouching);

    std::optional<Hint> hint_;
    Seconds idle_{};
};

/// The swab, which only follows the finger: as far on the screen as the finger goes, whatever the screen's size and
/// the frame rate, since a player aims its cotton end at each bit of dirt.
class ToolCleanEar : public AdvancedToolHandlerBase {
public:
    static void Describe(Fields<ToolCleanEar>& f);

protected:
    void OnMiniGameStepStarted(const MiniGameStepStarted&) override {}
    void ProgressChangeUpdated(bool) override {}
    void OnTargetDisease() override {}
    void MoveTool() override;

private:
    float widthSpan_ = 1;  ///< Units of its pivot's plane that a drag across the screen's width moves it.
};

}  // namespace Sanavel
