#pragma once

#include "engine/async/task.h"
#include "engine/di/container.h"
#include "game/core/audio/audio_players.h"
#include "game/levels/data/handler_base.h"
#include "game/levels/game_state.h"
#include "game/meta/decorations/decoration_item_data.h"
#include "game/meta/lobby/meta_scene_input_service.h"

namespace Engine {
class Outline;
class ParticleSystem;
class VirtualCamera;
}  // namespace Engine

namespace Sanavel {

class CameraService;
class ContextService;
class PopupService;

/// A decoration in the clinic. Shows its item's level, and previews others in close-up while its popup is open.
class DecorationItemHandler : public HandlerBase<DecorationItemData>, public IInitializable {
public:
    static void Describe(Fields<DecorationItemHandler>& f);

    void Construct(SignalBus& signalBus, ContextService& contextService);
    void Initialize() override;
    /// Whether the gems suffice for a step that is not owned yet.
    bool CanPurchaseAny() const;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { Data()->Detach(); }

    void HandleStateChange(const GameStateSignal& signal);
    void OnDecorationItemBought(const DecorationItemBoughtSignal& signal);
    void OnDecorationItemHighlighted(const HighlightedDecorationStepChangedSignal& signal);
    void OnPopupOpened(const DecorationPopupOpenedSignal& signal);
    void OnPopupClosed();
    void SetUpgradeableStatus();
    void SetActiveCurrentStep() { ShowLevel(Data()->CurrentStepLevel()); }
    void SetActiveHighlightedStep();
    void ShowLevel(int level);
    void EvaluateAchievement() const;

    std::vector<Handle<Node>> itemSteps_;
    Handle<ParticleSystem> purchaseParticle_;
    Handle<Node> visualManager_;
    Handle<Node> upgradeIcon_;
    Handle<VirtualCamera> virtualCamera_;
    Handle<Outline> outline_;
    SignalBus* signalBus_ = nullptr;
    GameState currentState_ = GameState::Ready;
    bool isPopupShown_ = false;
};

/// Floats above a decoration, and opens its upgrade popup when tapped. Its first child is the "affordable" dot.
class DecorationItemBubble : public Component, public IClickable {
public:
    static void Describe(Fields<DecorationItemBubble>& f);

    void Click() override;
    void LookAtCamera();

private:
    void OnEnable() override;
    void OnUpdate() override;
    Task<> ShowPopupTask();
    Task<> ShowUpgradePopup();
    DecorationItemHandler& ItemHandler() const { return *GetNode().GetComponentInParent<DecorationItemHandler>(); }

    /// The latest opening, by any bubble.
    static inline Task<> task_;

    AutomatedAudioPlayer player_;
    AudioService* audioService_ = nullptr;
    CameraService* cameraService_ = nullptr;
    PopupService* popupService_ = nullptr;
};

}  // namespace Sanavel
