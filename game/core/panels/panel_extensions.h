#pragma once

#include "engine/scene/node.h"
#include "engine/tween/tween.h"
#include "game/core/panels/panel.h"

namespace Engine {
class Image;
}

namespace Sanavel {

/// What all extensions share. Their tweens have the extension as their target or id.
class BasePanelExtension : public Component, public IPanelExtension {
public:
    static void Describe(Fields<BasePanelExtension>& f);

    IPanel* Panel() const { return panel_.Get(); }
    CanvasGroup* UiGroup() const;
    RectTransform* UiRect() const;
    ObjectId InstanceID() const { return Id(); }
    bool IsInitialized() const { return isInitialized_; }
    UIState GetUIState() const final { return state_; }

    Seconds AppearDelay() const { return appearDelay_; }
    Seconds DisappearDelay() const { return disappearDelay_; }
    Seconds AppearDuration() const { return appearDuration_; }
    Seconds DisappearDuration() const { return disappearDuration_; }

    void Initialize(IPanel* panel) final;

protected:
    /// Puts what it animates at its start value, and says which state that is.
    virtual UIState Prepare() = 0;
    /// Stops the running animation where it is, enters `state` and gives an empty sequence for the next one.
    Sequence Begin(UIState state);
    /// Ends the sequence by entering `state`.
    void EndIn(Sequence sequence, UIState state);

    Seconds appearDelay_{};
    Seconds disappearDelay_{};
    Seconds appearDuration_ = 0.25s;
    Seconds disappearDuration_ = 0.25s;

private:
    Handle<IPanel> panel_;
    bool isInitialized_ = false;
    UIState state_ = UIState::IsInvisible;
};

/// An extension that tweens one property between a shown and a hidden value.
class PropertyPanelExtension : public BasePanelExtension {
public:
    static void Describe(Fields<PropertyPanelExtension>& f);

    void Appear(Timing delay, Timing duration) final;
    void Disappear(Timing delay, Timing duration) final;

protected:
    UIState Prepare() final;
    virtual void Jump(bool shown) = 0;
    virtual Tween Animate(bool shown, Seconds duration) = 0;

    bool isVisibleAtStart_ = false;

private:
    Ease appearEase_ = Ease::Linear;
    Ease disappearEase_ = Ease::Linear;
};

/// The opacity of the canvas group on its node.
class FadePanelExtension : public PropertyPanelExtension {
public:
    static void Describe(Fields<FadePanelExtension>& f);

private:
    void Jump(bool shown) override;
    Tween Animate(bool shown, Seconds duration) override;

    float appearFade_ = 1;
    float disappearFade_ = 0;
};

/// Both sides of its rectangle.
class RectSizePanelExtension : public PropertyPanelExtension {
public:
    static void Describe(Fields<RectSizePanelExtension>& f);

private:
    void Jump(bool shown) override { Animate(shown, 0s).Id(this); }
    Tween Animate(bool shown, Seconds duration) override;

    float appearSize_ = 512;
    float disappearSize_ = 0;
};

class ScalePanelExtension : public PropertyPanelExtension {
public:
    static void Describe(Fields<ScalePanelExtension>& f);

private:
    void Jump(bool shown) override { GetNode().SetLocalScale(shown ? appearScale_ : disappearScale_); }
    Tween Animate(bool shown, Seconds duration) override;

    Vec3 appearScale_{1, 1, 1};
    Vec3 disappearScale_{0, 0, 0};
};

/// Closes the screen down to the loading picture, and opens it again through that. Its timings are fixed.
class MaskFadePanelExtension : public BasePanelExtension {
public:
    static void Describe(Fields<MaskFadePanelExtension>& f);

    MaskFadePanelExtension();

    void Appear(Timing delay, Timing duration) override;
    void Disappear(Timing delay, Timing duration) override;

private:
    UIState Prepare() override;

    Handle<Image> loadingImage_;
    Handle<Image> coloredLoadingImage_;
    Handle<Image> backgroundImage_;
};

}  // namespace Sanavel
