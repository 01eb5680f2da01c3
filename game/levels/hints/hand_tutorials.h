#pragma once

#include "game/levels/hints/base_hand_tutorial.h"
#include "game/levels/hints/repositionable.h"

namespace Sanavel {

class TapHandTutorial : public BaseHandTutorial {
protected:
    void SetDefaults() override;
    void PlayHandAnimation(bool isFirst) override;
};

/// The hand presses and trembles while a circle grows under its finger.
class TapAndHoldHandTutorial : public BaseHandTutorial {
public:
    static void Describe(Fields<TapAndHoldHandTutorial>& f);

protected:
    void SetDefaults() override;
    void PlayHandAnimation(bool isFirst) override;

private:
    void PressImages(Sequence loop, bool isDown) const;
    Tween ResizeCircle(float size, Seconds duration) const;

    Handle<Image> circleImage_;
};

class SlideHandTutorial : public BaseHandTutorial {
public:
    Vec2 To() const { return to_; }
    void SetTo(Vec2 to) { to_ = to; }
    /// Whether the hand presses before it slides.
    bool HasTapAnimation() const { return hasTapAnimation_; }
    void SetHasTapAnimation(bool hasTap) { hasTapAnimation_ = hasTap; }

protected:
    void SetDefaults() override;
    void PlayHandAnimation(bool isFirst) override;

private:
    Vec2 to_{};
    bool hasTapAnimation_ = false;
};

/// An animator below it traces a figure eight, in a clip of one second.
class EightSlideHandTutorial : public BaseHandTutorial {
protected:
    void SetDefaults() override;
    void PlayHandAnimation(bool isFirst) override;
};

/// A bubble without a hand, which scales in and out.
class TextTutorial : public BaseHandTutorial, public IRepositionable {
public:
    static void Describe(Fields<TextTutorial>& f);

    /// It appears at that rectangle's local position.
    void SetAnchor(RectTransform* anchor);
    void Reposition() override;

protected:
    void SetDefaults() override;
    void PlayHandAnimation(bool /*isFirst*/) override {}
    void PreAppear() override;
    void PreDisappear() override;

private:
    Handle<RectTransform> anchorRT_;
};

/// The same, with a template of its own, for the head of a level.
class HeaderTextTutorial : public TextTutorial {};

}  // namespace Sanavel
