#pragma once

#include <stop_token>
#include <vector>

#include "engine/scene/node.h"
#include "game/core/panels/panel.h"

namespace Sanavel {

/// The state machine of a panel. Its extensions do the animating, and subclasses join in through the hooks alone.
class BasePanel : public Component, public IPanel {
public:
    /// Also declares the actions "Appear" and "Disappear".
    static void Describe(Fields<BasePanel>& f);

    bool IsInitialized() const { return isInitialized_; }
    // Those of its own node, known once that has been active. Each may be missing.
    Canvas* GetCanvas() const { return canvas_.Get(); }
    CanvasGroup* UiGroup() const { return uiGroup_.Get(); }
    RectTransform* UiRect() const { return uiRect_.Get(); }
    /// They follow this panel and are never waited for.
    const std::vector<Handle<BasePanel>>& Panels() const { return panels_; }
    /// Those on its own node, then the authored ones.
    const std::vector<Handle<IPanelExtension>>& Extensions() const { return extensions_; }

    UIState GetUIState() const final { return state_.Value(); }
    void SetUIState(UIState state) { state_.SetAndNotify(state); }
    Observable<UIState>& OnUIStateChanged() final { return state_; }

    using IPanel::Appear;
    using IPanel::Disappear;
    Task<> Appear(Timing delay, Timing duration) final;
    Task<> Disappear(Timing delay, Timing duration) final;
    void SetActive(bool isActive) final { GetNode().SetActive(isActive); }
    void SetInteractable(bool isInteractable) final;

protected:
    /// An override calls this one.
    void OnCreate() override;

    /// Once, after the extensions have been initialised.
    virtual void Initialize() {}
    virtual void PreAppear() {}
    virtual void PostAppear() {}
    virtual void PreDisappear() {}
    /// Before the node is switched off.
    virtual void PostDisappear() {}

private:
    Task<> ExtensionsReach(UIState state, std::stop_token stop) const;
    void SetCanvasState(bool isEnabled);
    void SetBlocksRaycasts(bool blocksRaycasts);

    std::vector<Handle<BasePanel>> panels_;
    std::vector<Handle<IPanelExtension>> extensions_;
    bool centerOnCamera_ = false;

    bool isInitialized_ = false;
    Handle<Canvas> canvas_;
    Handle<CanvasGroup> uiGroup_;
    Handle<RectTransform> uiRect_;
    Observable<UIState> state_{UIState::IsInvisible};
    std::stop_source sequence_;
};

/// A panel that goes away by itself a while after each appearance.
class HiddenPanel : public BasePanel {
protected:
    void PostAppear() override;

private:
    Task<> WaitAWhileAndDisappear(Seconds wait);
};

}  // namespace Sanavel
