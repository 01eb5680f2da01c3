#pragma once

#include "engine/tween/tween.h"
#include "game/core/panels/base_panel.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Sanavel {

enum class RepeatType {
    PingPong,  ///< The hand stays in sight between loops.
    Restart,   ///< It fades in and out with every loop.
};

/// A hint: a hand that shows a gesture, with or without a text bubble. It destroys itself once it has disappeared.
/// Positions are canvas units from the canvas's centre.
class BaseHandTutorial : public BasePanel {
public:
    static void Describe(Fields<BaseHandTutorial>& f);

    /// Every call moves on to the next of the positions, or draws one at random.
    Vec2 AppearPosition();
    void SetAppearPosition(Vec2 position) { appearPositions_ = {position}; }
    void SetAppearPositions(std::vector<Vec2> positions) { appearPositions_ = std::move(positions); }
    void SetAppearInOrder(bool inOrder) { appearInOrder_ = inOrder; }
    /// Of the main motion.
    void SetDuration(Seconds duration) { duration_ = duration; }
    void SetScale(float scale) { scale_ = scale; }
    void SetRotation(float degrees) { rotation_ = degrees; }
    void SetDelayBetweenLoops(Seconds delay) { delayBetweenLoops_ = delay; }
    void SetRepeatType(RepeatType type) { repeatType_ = type; }
    void SetTextOffset(Vec2 offset) { textOffset_ = offset; }
    void SetEase(Ease ease) { ease_ = ease; }
    /// A blank text hides the bubble.
    virtual void SetText(std::string targetText, bool withAnimation = false);

protected:
    static constexpr Seconds kFadeTime = 0.15s;
    static constexpr Seconds kPressTime = 0.25s;

    void Initialize() override;
    void PreAppear() override;
    void PreDisappear() override;

    virtual void SetDefaults() {}
    virtual void PlayHandAnimation(bool isFirst) = 0;

    /// Stops the last loop and puts the hand at rest. The new loop is the hand container's.
    Sequence BeginLoop();
    /// Plays the next loop when this one ends.
    void Repeat(Sequence loop);
    // The parts of a loop, which each append to it.
    void MoveTo(Sequence loop, Vec2 position) const;
    /// `Restart` fades the hand in; `PingPong` shows it at once.
    void ShowHand(Sequence loop) const;
    void FadeHand(Sequence loop, float alpha) const;
    void Press(Sequence loop, bool isDown, Seconds duration, Ease ease) const;
    void PressShadow(Sequence loop, bool isDown) const;
    float PressedScale(bool isDown) const;
    bool HasText() const;

    Handle<Image> handImage_;
    Handle<Image> shadowImage_;
    Handle<Node> handContainer_;
    Handle<Image> textArea_;

    Seconds duration_ = 1s;
    float scale_ = 1;
    float rotation_ = 0;
    Seconds delayBetweenLoops_ = 0.5s;
    RepeatType repeatType_ = RepeatType::PingPong;
    std::string text_;
    Vec2 textOffset_{0, -150};
    Ease ease_ = Ease::InOutSine;
    std::vector<Vec2> appearPositions_{Vec2()};

private:
    virtual Task<> CRUpdateText(std::string targetText, bool withAnimation);

    Handle<Text> textLabel_;
    bool appearInOrder_ = true;
    std::size_t currentPositionIndex_ = 0;
};

}  // namespace Sanavel
