#pragma once

#include "engine/tween/animation_curve.h"
#include "game/core/audio/audio_players.h"
#include "game/levels/menus/base_menu.h"

namespace Engine {
class Button;
class ParticleSystem;
class Text;
}  // namespace Engine

namespace Sanavel {

class ContextService;
class CurrencyData;
class GameService;
class ISaveService;
class InterstitialService;
class LevelService;
class PopupService;
class RewardedService;
class SceneService;
class ToolData;
class ToolUnlockPopup;
class YelnSettings;

/// One zone of the multiplier bar.
struct PointerArea {
    static void Describe(Fields<PointerArea>& f);

    bool IsInside(float worldPosX) const;
    /// Punches the zone's label.
    void Animate(float scaleMul, Seconds time);
    void SetText() const;

    Handle<Node> left, right;
    float multiplier = 1;
    Handle<Text> text;
    std::optional<Vec3> textStartScale;
};

/// A won level's plain reward, kept from the win until it is claimed, so that a game that ends meanwhile still pays it.
struct UnclaimedReward {
    static constexpr std::string_view kKey = "Yeln.GameWonMenu.UnclaimedReward";

    static void Keep(ISaveService& saveService, double amount);
    /// Pays what the last game left unclaimed, once, and tells the counters at once.
    static void PayLeftOver(ISaveService& saveService, CurrencyData& currency);
};

/// Shows a won level's reward and lets the player claim it once, plainly or multiplied for a video. Then it presents
/// the next level's tool, and moves on to the lobby or to that level.
class GameWonMenu : public BaseMenu {
public:
    static void Describe(Fields<GameWonMenu>& f);

    void ClaimReward(bool multiply);
    /// What a multiplied claim would pay now.
    float CurrentMultiplier() const;

    void ShowPanel();
    void PlayOpenSounds();
    /// For authors: makes the pointer's curve from its tangent and weight.
    void SetCurve();
    /// For authors: presents a tool without winning a level.
    Task<> TestToolUnlock(ToolData* toolData);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnFixedUpdate() override;
    void OnDisable() override;
    void PreAppear() override;

    void SetPanelSmall();
    void SetPanelBig();
    void SetWindow(float y, float height);
    void ResetPanel();
    void SetPointer();
    void SetPointerPosition();
    void SetMultiplierAmount();
    void SetMultiplierText();

    void UpdateTitles();
    void PlayConfettis();
    void FadeInNoThanksButton();
    void HideNoThanksButton();
    void SetNoThanksInteractable(bool isInteractable);

    double RewardFor(bool multiply) const { return income_ * (multiply ? CurrentMultiplier() : 1); }
    void Claim(bool multiply);
    void AnimateText(bool multiply);
    void SetRewardText();
    Task<> LoadMetaScene();
    Task<> WaitUnlockTool();
    Task<Handle<ToolUnlockPopup>> CreateUnlockPopup(ToolData* toolData);

    Handle<Text> currentTitleText_, nextTitleText_, roomNameText_, currencyText_, multiplierText_;
    std::vector<Handle<ParticleSystem>> conffeties_;
    AutomatedAudioPlayer panelOpenSound_, panelOpenConfettiSound_;
    Handle<Node> currencyIcon_;
    Handle<CanvasGroup> noThanksButton_;
    Handle<Button> noThanksButtonButton_;
    Handle<Node> claimButtonGroup_;

    Handle<RectTransform> windowRect_;
    Handle<Node> multiplierPanel_, multiplierPointer_, multiplierLeft_, multiplierRight_;
    float multiplierPointerTime_ = 1;  ///< Seconds for one sweep.
    AnimationCurve multiplierPointerCurve_;
    float pointerCurveTangent_ = 0;
    float pointerCurveWeight_ = 0;
    float areaScaleMul_ = 0;
    Seconds areaScaleTime_{};
    std::vector<PointerArea> pointerAreas_;
    float smallPanelHeight_ = 0;
    float bigPanelSize_ = 0;

    SceneService* sceneService_ = nullptr;
    ISaveService* saveService_ = nullptr;
    GameService* gameService_ = nullptr;
    PopupService* popupService_ = nullptr;
    YelnSettings* settings_ = nullptr;
    LevelService* levelService_ = nullptr;
    ContextService* contextService_ = nullptr;
    RewardedService* rewardedService_ = nullptr;
    InterstitialService* interstitialService_ = nullptr;
    AudioService* audioService_ = nullptr;

    bool isMultiplierBehaviourEnabled_ = false;
    float multiplierBehaviourMultiplier_ = 1;
    float multiplierPointerTimer_ = 0;
    bool canUpdatePointer_ = false;
    double income_ = 0;
    int visibleRewardAmount_ = 0;
    bool isRewardGiven_ = false;
};

}  // namespace Sanavel
