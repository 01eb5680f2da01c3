/*
 * Runs a panel through its four states: a call starts the child panels and the extensions, waits
 * until the extensions report the target state, then enters that state itself and calls the
 * closing hook. Every call renews `sequence_`, whose stop token tells an older call that it has
 * been superseded. The canvas, its group and the extensions are gathered when the node is first
 * created, so switching the node on comes before anything that uses them.
 */
#include "game/core/panels/base_panel.h"

#include "engine/assets/fields.h"
#include "engine/async/waits.h"
#include "engine/ui/canvas.h"

namespace Sanavel {
namespace {

constexpr Seconds kHiddenPanelStay = 10s;

}  // namespace

REGISTER_TYPE(HiddenPanel);

void BasePanel::Describe(Fields<BasePanel>& f) {
    f.Optional("panels", &BasePanel::panels_);
    f.Optional("extensions", &BasePanel::extensions_);
    f.Optional("centerOnCamera", &BasePanel::centerOnCamera_);
    using WithoutTimings = Task<> (IPanel::*)();
    // The cast picks the overload without arguments, so an action runs with each extension's own
    // timings.
    f.Action("Appear", static_cast<WithoutTimings>(&IPanel::Appear));
    f.Action("Disappear", static_cast<WithoutTimings>(&IPanel::Disappear));
}

void BasePanel::OnCreate() {
    // A second pass would insert the node's own extensions into the list again.
    if (isInitialized_) return;
    const Node& node = GetNode();
    canvas_ = node.GetComponent<Canvas>();
    uiGroup_ = node.GetComponent<CanvasGroup>();
    uiRect_ = node.GetComponent<RectTransform>();

    const auto own = node.GetComponents<IPanelExtension>();
    extensions_.insert(extensions_.begin(), own.begin(), own.end());
    for (const auto& extension : extensions_) extension->Initialize(this);
    if (centerOnCamera_ && uiRect_) uiRect_->SetAnchoredPosition({0, 0});
    Initialize();
    isInitialized_ = true;
}

Task<> BasePanel::Appear(Timing delay, Timing duration) {
    const std::stop_token stop = Renew(sequence_);
    // Comes first because `OnCreate` fills in the canvas handles that the next two calls go
    // through.
    SetActive(true);
    SetCanvasState(true);
    SetBlocksRaycasts(true);
    PreAppear();
    // A hook may have started another sequence, which then has the last word.
    if (stop.stop_requested()) throw OperationCancelled();
    SetUIState(UIState::IsAppearing);
    for (const auto& panel : panels_) panel->Appear(delay, duration);
    for (const auto& extension : extensions_) extension->Appear(delay, duration);

    // Each extension has to have left its old state by now, or a leftover `IsVisible` would end
    // the wait at once. With no extensions there is nothing to wait for.
    co_await ExtensionsReach(UIState::IsVisible, stop);
    SetUIState(UIState::IsVisible);
    PostAppear();
}

Task<> BasePanel::Disappear(Timing delay, Timing duration) {
    const std::stop_token stop = Renew(sequence_);
    PreDisappear();
    if (stop.stop_requested()) throw OperationCancelled();
    SetUIState(UIState::IsDisappearing);
    for (const auto& panel : panels_) panel->Disappear(delay, duration);
    // The extensions of a panel that has never been active have nothing to animate yet.
    if (isInitialized_) {
        for (const auto& extension : extensions_) extension->Disappear(delay, duration);
    }

    co_await ExtensionsReach(UIState::IsInvisible, stop);
    SetUIState(UIState::IsInvisible);
    PostDisappear();
    // `PostDisappear` may have made the panel appear again or destroyed it. Going on would switch
    // off a panel that has just been asked to show.
    if (!IsAlive() || stop.stop_requested()) co_return;
    SetBlocksRaycasts(false);
    SetCanvasState(false);
    SetActive(false);
}

// An empty handle counts as having arrived, so a destroyed extension can't hold the panel up.
Task<> BasePanel::ExtensionsReach(UIState state, std::stop_token stop) const {
    const auto hasReached = [state](const auto& extension) { return !extension || extension->GetUIState() == state; };
    return WaitUntil(
        [self = Handle(this), hasReached] { return !self || std::ranges::all_of(self->extensions_, hasReached); },
        std::move(stop));
}

void BasePanel::SetInteractable(bool isInteractable) {
    if (uiGroup_) uiGroup_->SetInteractable(isInteractable);
}

void BasePanel::SetCanvasState(bool isEnabled) {
    if (canvas_) canvas_->SetEnabled(isEnabled);
}

void BasePanel::SetBlocksRaycasts(bool blocksRaycasts) {
    if (uiGroup_) uiGroup_->SetBlocksRaycasts(blocksRaycasts);
}

// The stay is counted from full visibility, so the time spent appearing comes on top of the 10
// seconds.
void HiddenPanel::PostAppear() {
    WaitAWhileAndDisappear(kHiddenPanelStay);
}

Task<> HiddenPanel::WaitAWhileAndDisappear(Seconds wait) {
    co_await Delay(wait);
    Disappear();
}

}  // namespace Sanavel
