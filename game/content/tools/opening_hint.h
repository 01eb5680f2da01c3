#pragma once

#include "game/levels/hints/hand_hint.h"
#include "game/levels/tools/tool_handler.h"

namespace Sanavel {

/// Shows, as the tool on its node appears, the gesture with which its step begins: for the tools that have no such
/// hint of their own. When the tool lets go of an ailment before the aim is reached, it shows, once the finger has
/// lifted, the way from the tool back to the nearest ailment, and after the next lock the "slide" from there.
class OpeningHint : public Component {
public:
    enum class Gesture {
        Approach,  ///< From the tool to the nearest ailment, and then on by "slide".
        Slide,     ///< From the nearest ailment by "slide".
        Eight,     ///< Over the nearest ailment.
        /// `Approach` until the tool has arrived within `reach` of the ailment or has begun to work, and then
        /// `Stroke`.
        Rub,
        Stroke,  ///< Back and forth over the nearest ailment, by "slide".
        Tap,     ///< On the nearest ailment.
        /// `Approach` until the tool's first lock, which brings a hint of the tool's own; at every later lock, "slide"
        /// from the held ailment until it is let go.
        Pull,
    };
    /// What shows that the player has understood.
    enum class Until { Lock, Progress, Cure };

    static void Describe(Fields<OpeningHint>& f);

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override {
        hint_.Dismiss();
        textHint_.Dismiss();
    }

private:
    enum class LockChange { None, Locked, LetGo };
    void Show();
    /// What the tool's hold brings: shown while the finger holds.
    void ShowFollowUp();
    /// Shows `text_` while the gesture is shown.
    void FollowWithText();
    void UpdatePull(LockChange change);
    bool HasReached(Until until) const;
    /// Since the last frame.
    LockChange TrackLock();
    bool IsToolLocked() const;
    /// Within `reach_` of an ailment, across the tool's pivot's forward axis.
    bool HasToolArrived() const;

    TutorialService* tutorialService_ = nullptr;
    DiseaseService* diseaseService_ = nullptr;
    CameraService* cameraService_ = nullptr;
    Gesture gesture_ = Gesture::Approach;
    Vec2 slide_{};  ///< Canvas units.
    Until until_ = Until::Progress;
    Seconds delay_{};   ///< For a camera that moves as the step begins.
    std::string text_;  ///< Shown low on the screen with the gesture: what the gesture alone cannot tell.
    /// Of one slide: long enough for a gesture that counts only what a slow finger does.
    Seconds duration_ = 0.9s;
    float reach_ = 0;  ///< Of the `Rub` tool, in world units.
    /// The part of the tool that the player sees reach the ailment, where the hand starts; the pivot by default.
    Handle<Node> from_;
    std::vector<Handle<DiseaseHandler>> diseases_;
    HandHint hint_;
    HandHint textHint_;
    bool wasLocked_ = false;
    bool isAgainOnLift_ = false;
    bool isAgain_ = false;
    bool isFollowUp_ = false;  ///< The hint shown came with a hold.
    int locks_ = 0;            ///< Of the `Pull` tool.
};

}  // namespace Sanavel
