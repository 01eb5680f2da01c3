/*
 * Shows a decoration in the scene and reacts to the signals around it. The handler switches
 * between one node per level, and shows an upgrade icon, an outline and a camera close-up as the
 * popup opens and closes. Progress itself stays in the decoration data, which the handler injects
 * in Construct and reads again at each signal. The bubble is the clickable icon: it asks the
 * handler whether something can be bought, and opens the upgrade popup for the handler's data.
 */
#include "game/meta/decorations/decoration_item_handler.h"

#include "engine/assets/fields.h"
#include "engine/render/effects.h"
#include "engine/render/particle_system.h"
#include "engine/render/virtual_camera.h"
#include "engine/tween/tween_animation.h"
#include "framework/core/settings/yeln_framework_settings.h"
#include "framework/core/yeln_framework.h"
#include "game/core/audio/audio_service.h"
#include "game/core/camera/camera_service.h"
#include "game/core/composition/context_service.h"
#include "game/core/popups/popup_service.h"
#include "game/meta/achievements/achievement_handler.h"
#include "game/meta/decorations/decoration_upgrade_popup.h"

namespace Sanavel {
namespace {

constexpr int kCloseUpPriority = 99;
constexpr int kRestingPriority = 1;

}  // namespace

REGISTER_TYPE(DecorationItemHandler);
REGISTER_TYPE(DecorationItemBubble);

void DecorationItemHandler::Describe(Fields<DecorationItemHandler>& f) {
    f.Base<HandlerBase>();
    f.Check(f.Self().Data() != nullptr, "Data", "is required");
    f.Required("itemSteps", &DecorationItemHandler::itemSteps_);
    f.Optional("purchaseParticle", &DecorationItemHandler::purchaseParticle_);
    f.Optional("_visualManager", &DecorationItemHandler::visualManager_);
    f.Inject(&DecorationItemHandler::Construct);
}

void DecorationItemHandler::Construct(SignalBus& signalBus, ContextService& contextService) {
    Node& node = GetNode();
    signalBus_ = &signalBus;
    // Inactive nodes are searched too, since the icon is switched off whenever no upgrade can be
    // offered.
    if (auto* bubble = node.GetComponentInChildren<DecorationItemBubble>(Inactive::Include)) {
        upgradeIcon_ = &bubble->GetNode();
    }
    virtualCamera_ = node.GetComponentInChildren<VirtualCamera>(Inactive::Include);
    // Injecting the data makes it load its saved progress, so this has to come before Initialize
    // reads the requirement and the current level.
    contextService.GetContainer()->Inject(*Data());
    outline_ = node.GetComponent<Outline>();
    if (!outline_) outline_ = &node.AddComponent<Outline>();
    outline_->SetEnabled(false);
}

void DecorationItemHandler::Initialize() {
    SetUpgradeableStatus();
    SetActiveCurrentStep();
}

// Looks at each step, not just the next one. With steps at 100 (owned), 300 and 500 and a balance
// of 350, the second makes it true. An unmet requirement makes it false at any balance.
bool DecorationItemHandler::CanPurchaseAny() const {
    const auto isAffordable = [this](const DecorationItemStep& step) {
        return !Data()->IsStepBought(step) && step.CanPurchase();
    };
    return Data()->IsRequirementMet() && std::ranges::any_of(Data()->ItemSteps(), isAffordable);
}

// Needs the bus from Construct. Signals sent while the handler is disabled are missed, and
// currentState_ then keeps its last value until the next state signal.
void DecorationItemHandler::OnEnable() {
    using Self = DecorationItemHandler;
    signalBus_->Subscribe<DecorationItemBoughtSignal>(this, &Self::OnDecorationItemBought);
    signalBus_->Subscribe<GameStateSignal>(this, &Self::HandleStateChange);
    signalBus_->Subscribe<HighlightedDecorationStepChangedSignal>(this, &Self::OnDecorationItemHighlighted);
    signalBus_->Subscribe<DecorationPopupClosedSignal>(this, &Self::OnPopupClosed);
    signalBus_->Subscribe<DecorationPopupOpenedSignal>(this, &Self::OnPopupOpened);
}

void DecorationItemHandler::OnDisable() {
    signalBus_->Unsubscribe<DecorationItemBoughtSignal>(this);
    signalBus_->Unsubscribe<GameStateSignal>(this);
    signalBus_->Unsubscribe<HighlightedDecorationStepChangedSignal>(this);
    signalBus_->Unsubscribe<DecorationPopupClosedSignal>(this);
    signalBus_->Unsubscribe<DecorationPopupOpenedSignal>(this);
}

void DecorationItemHandler::HandleStateChange(const GameStateSignal& signal) {
    currentState_ = signal.gameState;
    SetUpgradeableStatus();
}

void DecorationItemHandler::OnDecorationItemBought(const DecorationItemBoughtSignal& signal) {
    // Runs before the filter, because buying another item can meet the requirement of this one.
    SetUpgradeableStatus();
    if (signal.ItemData != Data()) return;
    SetActiveCurrentStep();
    if (purchaseParticle_) purchaseParticle_->Play();
    EvaluateAchievement();
}

void DecorationItemHandler::OnDecorationItemHighlighted(const HighlightedDecorationStepChangedSignal& signal) {
    // The level to show is read from the data, which sets it on this same signal, so the data has
    // to hear the signal before this handler does.
    if (signal.ItemStep && signal.ItemStep->Data() == Data()) SetActiveHighlightedStep();
}

void DecorationItemHandler::OnPopupOpened(const DecorationPopupOpenedSignal& signal) {
    isPopupShown_ = true;
    // The popup of any item hides this icon, but the close-up and the outline are for the item
    // that the popup is about.
    SetUpgradeableStatus();
    if (signal.ItemData != Data()) return;
    virtualCamera_->SetPriority(kCloseUpPriority);
    outline_->SetEnabled(true);
}

// The signal names no item, so each handler returns to its resting state, which changes nothing
// for those that were not in close-up. The current step is set again because a previewed level may
// still be on show.
void DecorationItemHandler::OnPopupClosed() {
    outline_->SetEnabled(false);
    isPopupShown_ = false;
    SetUpgradeableStatus();
    virtualCamera_->SetPriority(kRestingPriority);
    SetActiveCurrentStep();
}

void DecorationItemHandler::SetUpgradeableStatus() {
    upgradeIcon_->SetActive(!YelnFramework::Settings().SimpleDecoration() && Data()->IsRequirementMet() &&
                            currentState_ == GameState::MetaDecoration && !isPopupShown_);
}

void DecorationItemHandler::SetActiveHighlightedStep() {
    const int level = Data()->HighlightedStepLevel();
    // A level already on show keeps its animations going, so that picking it again does not make it jump.
    if (Node& shown = *itemSteps_.at(level - 1); !shown.IsActiveSelf()) {
        // Restarted while the level is still hidden, so that it appears at the beginning of its
        // animations and not where they last stopped. A level of 0 does not get this far, as the
        // lookup above throws.
        for (TweenAnimation* animation : shown.GetComponents<TweenAnimation>()) animation->Restart();
    }
    ShowLevel(level);
}

// Exactly one node is left active for a valid level: with three nodes, level 2 activates index 1.
// Level 0 matches none and hides them all.
void DecorationItemHandler::ShowLevel(int level) {
    for (int i = 0; i < std::ssize(itemSteps_); ++i) itemSteps_[i]->SetActive(i + 1 == level);
}

void DecorationItemHandler::EvaluateAchievement() const {
    // Starts from the parent so that achievements on neighbouring nodes are evaluated as well; a
    // node without a parent covers just its own subtree.
    const Node* parent = GetNode().Parent();
    AchievementHandler::EvaluateAllUnder(parent ? *parent : GetNode());
}

void DecorationItemBubble::Describe(Fields<DecorationItemBubble>& f) {
    f.Optional("player", &DecorationItemBubble::player_);
    f.Inject(&DecorationItemBubble::audioService_);
    f.Inject(&DecorationItemBubble::cameraService_);
    f.Inject(&DecorationItemBubble::popupService_);
}

void DecorationItemBubble::Click() {
    // The task is not awaited, so the click sound does not wait for the popup to be created.
    ShowPopupTask();
    player_.Play(*audioService_);
}

void DecorationItemBubble::LookAtCamera() {
    if (const Camera* camera = Camera::Main()) GetNode().SetRotation(camera->GetNode().Rotation());
}

void DecorationItemBubble::OnEnable() {
    // Decided when the bubble is enabled and not followed while it stays visible. Closing a popup
    // can enable the bubble again, which brings the mark up to date after a purchase.
    GetNode().Children().at(0)->SetActive(ItemHandler().CanPurchaseAny());
}

void DecorationItemBubble::OnUpdate() {
    // A sprite shows its face to whoever looks along its forward axis.
    if (const Camera* camera = cameraService_->MainCamera()) GetNode().SetRotation(camera->GetNode().Rotation());
}

// A click during the creation of an earlier popup waits for that to finish. The local copy keeps
// hold of the earlier task even if task_ is replaced in the meantime.
Task<> DecorationItemBubble::ShowPopupTask() {
    const Task<> previous = task_;
    if (!previous.IsDone()) co_await previous;
    task_ = ShowUpgradePopup();
}

Task<> DecorationItemBubble::ShowUpgradePopup() {
    const auto creation = popupService_->Create<DecorationItemUpgradePopup>();
    const auto popup = co_await creation;
    // The popup gets its item before it appears. Appear is not awaited, so the task covers the
    // creation of the popup and not the time that it stays open.
    popup->Init(*ItemHandler().Data());
    popup->Appear();
}

}  // namespace Sanavel
