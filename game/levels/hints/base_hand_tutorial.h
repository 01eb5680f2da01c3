#pragma once

#include <optional>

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

class PanelFactory;

class IHandTutorial {
public:
    virtual ~IHandTutorial() = default;
};

/// A hint: a hand that shows a gesture, with or without a text bubble. It destroys itself once it has disappeared.
/// Positions are canvas units from the canvas's centre.
class BaseHandTutorial : public BasePanel, public IHandTutorial {
public:
    using Factory = PanelFactory;

    static void Describe(Fields<BaseHandTutorial>& f);

    /// Every call moves on to the next of the positions, or draws one at random.
    Vec2 AppearPosition();
    void SetAppearPosition(Vec2 position) { look_.appearPositions = {position}; }
    const std::vector<Vec2>& AppearPositions() const { return look_.appearPositions; }
    void SetAppearPositions(std::vector<Vec2> positions) { look_.appearPositions = std::move(positions); }
    bool AppearInOrder() const { return look_.appearInOrder; }
    void SetAppearInOrder(bool inOrder) { look_.appearInOrder = inOrder; }
    /// Of the main motion.
    Seconds Duration() const { return look_.duration; }
    void SetDuration(Seconds duration) { look_.duration = duration; }
    float Scale() const { return look_.scale; }
    void SetScale(float scale) { look_.scale = scale; }
    float Rotation() const { return look_.rotation; }
    void SetRotation(float degrees) { look_.rotation = degrees; }
    Seconds DelayBetweenLoops() const { return look_.delayBetweenLoops; }
    void SetDelayBetweenLoops(Seconds delay) { look_.delayBetweenLoops = delay; }
    RepeatType GetRepeatType() const { return look_.repeatType; }
    void SetRepeatType(RepeatType type) { look_.repeatType = type; }
    Vec2 TextOffset() const { return look_.textOffset; }
    void SetTextOffset(Vec2 offset) { look_.textOffset = offset; }
    Ease GetEase() const { return look_.ease; }
    void SetEase(Ease ease) { look_.ease = ease; }
    /// Zero for the kinds without a hand.
    Vec2 HandSize() const;
    /// How much of the hand shows, 0 to 1; 0 for the kinds without a hand.
    float HandAlpha() const;
    /// Where the hand has got to on its way, in canvas units from where it appeared.
    Vec2 HandOffset() const;
    /// Where the text bubble is, in canvas units from the screen's centre; none while it shows no text.
    std::optional<Rect> BubbleArea() const;

    /// For a pool: each stops the hint and makes it as new.
    void OnSpawn() { Reset(); }
    void OnDespawn() { Reset(); }

    const std::string& GetText() const { return look_.text; }
    /// A blank text hides the bubble.
    virtual void SetText(std::string targetText, bool withAnimation = false);

protected:
    struct Look {
        Seconds duration = 1s;
        float scale = 1;
        float rotation = 0;
        Seconds delayBetweenLoops = 0.5s;
        RepeatType repeatType = RepeatType::PingPong;
        std::string text;
        Vec2 textOffset{0, -150};
        Ease ease = Ease::InOutSine;
        std::vector<Vec2> appearPositions{Vec2()};
        bool appearInOrder = true;
    };

    static constexpr Seconds kFadeTime = 0.15s;
    static constexpr Seconds kPressTime = 0.25s;

    /// Not at creation: that may wait for the first appearance, and would undo what the caller has set.
    void OnLoaded() override { SetDefaults(); }
    void PreAppear() override;
    void PreDisappear() override;

    /// The base's ends with the image refresh.
    virtual void SetDefaults();
    virtual void PlayHandAnimation(bool isFirst) = 0;

    /// Stops the last loop and puts the hand at rest. The new loop is the hand container's.
    Sequence BeginLoop();
    /// Plays the next loop when this one ends.
    void Repeat(Sequence loop);
    // The parts of a loop, which each append to it.
    void MoveTo(Sequence loop, Vec2 position) const;
    /// `Restart` fades the hand in, unless `fadeIn` is false; `PingPong` shows it at once.
    void ShowHand(Sequence loop, bool fadeIn = true) const;
    void FadeHand(Sequence loop, float alpha) const;
    void Press(Sequence loop, bool isDown, Seconds duration, Ease ease) const;
    void PressShadow(Sequence loop, bool isDown) const;
    float PressedScale(bool isDown) const;
    bool HasText() const;
    /// Shifts the text bubble sideways, if need be, so that the whole of it is on the screen.
    void KeepBubbleOnScreen();

    Handle<Image> handImage_;
    Handle<Image> shadowImage_;
    Handle<Node> handContainer_;
    Handle<Image> textArea_;
    Look look_;

private:
    void Reset();
    void RefreshImages();
    virtual Task<> CRUpdateText(std::string targetText, bool withAnimation);

    Handle<Text> textLabel_;
    std::size_t currentPositionIndex_ = 0;
};

}  // namespace Sanavel
