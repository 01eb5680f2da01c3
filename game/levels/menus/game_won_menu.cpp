/*
 * Works out a won level's income, shows it, pays it once and then leads the player onward.
 * PreAppear computes the income and saves it as unclaimed; ClaimReward passes through an optional
 * video to Claim, which removes the saved amount, pays, and hands over a callback that starts
 * LoadMetaScene. While the multiplier bar is on, each fixed step moves the pointer, and the zone
 * beneath it sets the multiplier that a rewarded claim uses. Videos, popups and payments finish
 * later, so their callbacks hold a Handle to the menu and test it before use.
 */
#include "game/levels/menus/game_won_menu.h"

#include "engine/assets/fields.h"
#include "engine/render/particle_system.h"
#include "engine/storage/preferences.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "framework/core/settings/yeln_framework_settings.h"
#include "framework/core/yeln_framework.h"
#include "game/core/audio/audio_service.h"
#include "game/core/composition/context_service.h"
#include "game/core/popups/popups.h"
#include "game/core/save/save_service.h"
#include "game/core/yeln_settings.h"
#include "game/hooks/advert_services.h"
#include "game/levels/data/mini_game_data.h"
#include "game/levels/game_service.h"
#include "game/levels/menus/tool_unlock_popup.h"
#include "game/levels/tools/tool_data.h"
#include "game/levels/tools/tool_service.h"

namespace Sanavel {
namespace {

// With the bar off, a rewarded claim on an income of 50 pays 150.
constexpr float kMultiplierWithoutBar = 3;
constexpr float kBigPanelLift = 0.25f;  // Of the height that the bar adds.
constexpr float kClaimPulseScale = 1.05f;
constexpr Seconds kClaimPulseTime = 0.5s;
constexpr Seconds kNoThanksDelay = 2s;
constexpr Seconds kNoThanksFadeTime = 0.5s;
constexpr Color kMultipliedColor{1, 0.92156863f, 0.015686275f, 1};

/// How the reward text swells, and then settles while it counts down.
struct RewardMotion {
    float scale;
    // All times count from the start of the sequence, so a settleStart later than swellTime holds
    // the text at its full size in between.
    Seconds swellTime, settleStart, settleTime;
};
// Swells until 0.1 s, settles until 0.3 s, and ends at 1.1 s with the closing pause.
constexpr RewardMotion kPlainMotion{1.05f, 0.1s, 0.1s, 0.2s};
// Swells until 0.2 s, holds until 0.4 s, settles until 0.8 s, and ends at 1.6 s with the closing
// pause.
constexpr RewardMotion kMultipliedMotion{1.2f, 0.2s, 0.4s, 0.4s};
/// The text rests at nought this long before its sequence ends.
constexpr Seconds kClosingPause = 0.8s;

}  // namespace

REGISTER_TYPE(GameWonMenu);

void UnclaimedReward::Keep(ISaveService& saveService, double amount) {
    // One key holds one amount, so a later win replaces whatever was kept before.
    saveService.Set(kKey, amount);
}

void UnclaimedReward::PayLeftOver(ISaveService& saveService, CurrencyData& currency) {
    if (!saveService.Has(kKey)) return;
    // The batch lives to the end of the function and so spans both the deletion and the payment.
    const PreferenceBatch payment;
    const double amount = saveService.Get(kKey, 0.0);
    // The key goes before the amount is judged, so a stored value that is not finite or not above
    // zero is dropped for good instead of being read again at the next start.
    saveService.Delete(kKey);
    if (std::isfinite(amount) && amount > 0) currency.AddCurrency(amount, false, false, "null");
}

void PointerArea::Describe(Fields<PointerArea>& f) {
    f.Required("left", &PointerArea::left);
    f.Required("right", &PointerArea::right);
    f.Required("multiplier", &PointerArea::multiplier);
    f.Optional("text", &PointerArea::text);
}

bool PointerArea::IsInside(float worldPosX) const {
    // Both edges count as inside. Where two zones share an edge, SetMultiplierAmount takes the one
    // that comes first in the list.
    return left->Position().x <= worldPosX && worldPosX <= right->Position().x;
}

void PointerArea::Animate(float scaleMul, Seconds time) {
    if (!text) return;
    Node& label = text->GetNode();
    // The scale found at the first punch is kept as the label's resting scale, and later punches
    // start from it.
    if (!textStartScale) textStartScale = label.LocalScale();
    // A punch returns to where it began, so one begun within another would leave the label enlarged.
    Tween::KillAll(&label);
    label.SetLocalScale(*textStartScale);
    Tween::PunchScale(&label, *textStartScale * scaleMul, time);
}

void PointerArea::SetText() const {
    if (text) text->SetText(fmt::format("x{}", multiplier));
}

void GameWonMenu::Describe(Fields<GameWonMenu>& f) {
    f.Base<BaseMenu>();
    f.Required("currentTitleText", &GameWonMenu::currentTitleText_);
    f.Required("nextTitleText", &GameWonMenu::nextTitleText_);
    f.Required("roomNameText", &GameWonMenu::roomNameText_);
    f.Required("currencyText", &GameWonMenu::currencyText_);
    f.Required("multiplierText", &GameWonMenu::multiplierText_);
    f.Optional("conffeties", &GameWonMenu::conffeties_);
    f.Optional("panelOpenSound", &GameWonMenu::panelOpenSound_);
    f.Optional("panelOpenConfettiSound", &GameWonMenu::panelOpenConfettiSound_);
    f.Required("currencyIcon", &GameWonMenu::currencyIcon_);
    f.Required("noThanksButton", &GameWonMenu::noThanksButton_);
    f.Required("noThanksButtonButton", &GameWonMenu::noThanksButtonButton_);
    f.Required("claimButtonGroup", &GameWonMenu::claimButtonGroup_);

    f.Required("windowRect", &GameWonMenu::windowRect_);
    f.Required("multiplierPanel", &GameWonMenu::multiplierPanel_);
    f.Required("multiplierPointer", &GameWonMenu::multiplierPointer_);
    f.Required("multiplierLeft", &GameWonMenu::multiplierLeft_);
    f.Required("multiplierRight", &GameWonMenu::multiplierRight_);
    f.Required("multiplierPointerTime", &GameWonMenu::multiplierPointerTime_);
    // SetPointerPosition divides by this time, so zero can't be allowed.
    f.Check(f.Self().multiplierPointerTime_ > 0, "multiplierPointerTime", "must be above 0");
    f.Required("multiplierPointerCurve", &GameWonMenu::multiplierPointerCurve_);
    f.Optional("pointerCurveTangent", &GameWonMenu::pointerCurveTangent_);
    f.Optional("pointerCurveWeight", &GameWonMenu::pointerCurveWeight_);
    f.Optional("areaScaleMul", &GameWonMenu::areaScaleMul_);
    f.Optional("areaScaleTime", &GameWonMenu::areaScaleTime_);
    f.Required("pointerAreas", &GameWonMenu::pointerAreas_);
    f.Required("smallPanelHeight", &GameWonMenu::smallPanelHeight_);
    f.Required("bigPanelSize", &GameWonMenu::bigPanelSize_);

    f.Inject(&GameWonMenu::sceneService_);
    f.Inject(&GameWonMenu::saveService_);
    f.Inject(&GameWonMenu::gameService_);
    f.Inject(&GameWonMenu::popupService_);
    f.Inject(&GameWonMenu::settings_);
    f.Inject(&GameWonMenu::levelService_);
    f.Inject(&GameWonMenu::contextService_);
    f.Inject(&GameWonMenu::rewardedService_);
    f.Inject(&GameWonMenu::interstitialService_);
    f.Inject(&GameWonMenu::audioService_);

    f.Action("ClaimReward", &GameWonMenu::ClaimReward);
    f.Action("PlayOpenSounds", &GameWonMenu::PlayOpenSounds);
    f.Action("ShowPanel", &GameWonMenu::ShowPanel);
}

void GameWonMenu::OnCreate() {
    BaseMenu::OnCreate();
    for (const PointerArea& area : pointerAreas_) area.SetText();
    // The choice between the two layouts is made here, at creation. Later code reads
    // isMultiplierBehaviourEnabled_ and doesn't ask the settings again.
    YelnFramework::Settings().RewardMultiplier() ? SetPanelBig() : SetPanelSmall();
}

void GameWonMenu::OnEnable() {
    // The pulse runs between the current scale and 1.05, so the scale is put back to 1 first;
    // otherwise an interrupted pulse could shift its lower end.
    claimButtonGroup_->SetLocalScale(Vec3(1));
    Tween::Scale(claimButtonGroup_, kClaimPulseScale, kClaimPulseTime)
        .Ease(Ease::Linear)
        .Loops(Tween::kForever, LoopType::Yoyo);
    ResetPanel();
}

void GameWonMenu::OnFixedUpdate() {
    // ResetPanel sets canUpdatePointer_ and a multiplied claim clears it, which freezes the
    // pointer on the multiplier that the player chose.
    if (!canUpdatePointer_ || !isMultiplierBehaviourEnabled_) return;
    multiplierPointerTimer_ += Time::kFixedDelta;
    SetPointer();
}

void GameWonMenu::OnDisable() {
    // The menu's parts may be gone already when its scene is unloaded.
    if (noThanksButton_ && noThanksButtonButton_) HideNoThanksButton();
    Tween::KillAll(claimButtonGroup_, true);
}

void GameWonMenu::PreAppear() {
    auto& incomeSettings = settings_->IncomeSettings();
    // The increase is applied before the income is requested, and the income must be known before
    // it is kept below and shown by ShowPanel.
    incomeSettings.SetIncrease(YelnFramework::Settings().IncomeIncrease());
    income_ = incomeSettings.GetIncome(levelService_->CurrentLevelNumber());
    // Opens the menu for one claim again, as ClaimReward leaves this flag set.
    isRewardGiven_ = false;
    // The win saves this with the level's number; the claim pays it.
    UnclaimedReward::Keep(*saveService_, income_);
    UpdateTitles();
    roomNameText_->SetText(levelService_->RoomMenuName());
    PlayConfettis();
    ShowPanel();
}

void GameWonMenu::ShowPanel() {
    FadeInNoThanksButton();
    // The label shows a whole number, while income_ keeps its fraction for the payment.
    visibleRewardAmount_ = ToInt(income_);
    SetRewardText();
}

void GameWonMenu::UpdateTitles() {
    currentTitleText_->SetText(levelService_->CurrentTitleName());
    nextTitleText_->SetText(levelService_->NextTitleName());
}

void GameWonMenu::PlayConfettis() {
    for (const auto& confetti : conffeties_) confetti->Play();
    PlayOpenSounds();
}

void GameWonMenu::PlayOpenSounds() {
    panelOpenSound_.Play(*audioService_);
}

void GameWonMenu::FadeInNoThanksButton() {
    // Hiding first also kills a fade still under way, so a repeated call starts the wait afresh.
    // The button takes clicks 2.5 s after the call: 2 s of delay and 0.5 s of fading.
    HideNoThanksButton();
    Tween::Fade(noThanksButton_, 1, kNoThanksFadeTime).Delay(kNoThanksDelay).Owner(this).OnComplete([this] {
        SetNoThanksInteractable(true);
    });
}

void GameWonMenu::HideNoThanksButton() {
    // The fade has to be killed before the alpha is set, or it would go on raising the alpha of a
    // button meant to be hidden.
    Tween::KillAll(noThanksButton_);
    noThanksButton_->SetAlpha(0);
    SetNoThanksInteractable(false);
}

void GameWonMenu::SetNoThanksInteractable(bool isInteractable) {
    noThanksButton_->SetInteractable(isInteractable);
    noThanksButtonButton_->SetInteractable(isInteractable);
}

// The multiplier bar.

float GameWonMenu::CurrentMultiplier() const {
    // With the bar on, this is the value last set by SetMultiplierAmount, so it changes as the
    // pointer moves.
    return isMultiplierBehaviourEnabled_ ? multiplierBehaviourMultiplier_ : kMultiplierWithoutBar;
}

void GameWonMenu::SetCurve() {
    // Replaces the authored curve with one from (0, 0) to (1, 1) that has the same tangent and
    // weight at both ends. A tangent of 0 makes the pointer slow down at either side of the bar.
    const float tangent = pointerCurveTangent_;
    const float weight = pointerCurveWeight_;
    multiplierPointerCurve_ =
        AnimationCurve({{0, 0, tangent, tangent, weight, weight}, {1, 1, tangent, tangent, weight, weight}});
}

void GameWonMenu::SetPanelSmall() {
    // The flag must change before SetMultiplierText, which reads it through CurrentMultiplier and
    // then writes "Claim x3".
    isMultiplierBehaviourEnabled_ = false;
    SetWindow(0, smallPanelHeight_);
    SetMultiplierText();
    multiplierPanel_->SetActive(false);
}

void GameWonMenu::SetPanelBig() {
    isMultiplierBehaviourEnabled_ = true;
    // With a small height of 600 and a bigPanelSize_ of 200, the window becomes 800 high and sits
    // at a y of 50.
    SetWindow(bigPanelSize_ * kBigPanelLift, smallPanelHeight_ + bigPanelSize_);
    // Places the pointer and updates the claim text before the bar is made active, so it doesn't
    // show up with stale values.
    SetPointer();
    multiplierPanel_->SetActive(true);
}

void GameWonMenu::SetWindow(float y, float height) {
    Node& window = windowRect_->GetNode();
    // Changes y alone; x and z stay as authored.
    window.SetLocalPosition({window.LocalPosition().x, y, window.LocalPosition().z});
    windowRect_->SetHeight(height);
}

void GameWonMenu::ResetPanel() {
    // Without the bar there is no pointer to restart. With it, a timer of 0 puts the pointer at
    // the start of its sweep.
    if (!isMultiplierBehaviourEnabled_) return;
    canUpdatePointer_ = true;
    multiplierPointerTimer_ = 0;
    SetPointer();
}

void GameWonMenu::SetPointer() {
    // Position comes first, because SetMultiplierAmount looks up the zone from where the pointer
    // now stands.
    SetPointerPosition();
    SetMultiplierAmount();
}

void GameWonMenu::SetPointerPosition() {
    // The sweep runs to and fro: with a time of 2 s, timers of 1, 2 and 3 s give 0.5, 1 and 0.5.
    // The curve then bends that share before it is turned into an x.
    const float sweep = PingPong(multiplierPointerTimer_ / multiplierPointerTime_, 1);
    Vec3 position = multiplierPointer_->LocalPosition();
    // These are local positions, so the pointer and its two limits need a common parent space. The
    // zone test uses world positions instead.
    position.x = Lerp(multiplierLeft_->LocalPosition().x, multiplierRight_->LocalPosition().x,
                      multiplierPointerCurve_.Evaluate(sweep));
    multiplierPointer_->SetLocalPosition(position);
}

void GameWonMenu::SetMultiplierAmount() {
    const float pointerX = multiplierPointer_->Position().x;
    const auto area = std::ranges::find_if(pointerAreas_, [&](const auto& zone) { return zone.IsInside(pointerX); });
    if (area == pointerAreas_.end()) {
        // A gap between zones counts as 1 and punches no label. It also resets the stored value,
        // so coming back to a zone with another multiplier punches its label again.
        multiplierBehaviourMultiplier_ = 1;
    } else if (area->multiplier != multiplierBehaviourMultiplier_) {
        multiplierBehaviourMultiplier_ = area->multiplier;
        area->Animate(areaScaleMul_, areaScaleTime_);
    }
    SetMultiplierText();
}

void GameWonMenu::SetMultiplierText() {
    multiplierText_->SetText(fmt::format("Claim x{}", CurrentMultiplier()));
}

// The claim.

void GameWonMenu::ClaimReward(bool multiply) {
    // Lets the first claim through and ignores the rest, such as a double tap or a tap on the
    // other button, until PreAppear clears the flag.
    if (std::exchange(isRewardGiven_, true)) return;
    const Handle self(this);
    if (multiply) {
        // The payment is worked out after the video, so the pointer has to stand still until then
        // for the multiplier to remain the chosen one.
        canUpdatePointer_ = false;
        popupService_->Show<LoadingPopup>();
        rewardedService_->ShowRewardedVideo("claim", [self](bool rewarded) {
            if (!self) return;
            self->popupService_->Hide<LoadingPopup>();
            // A video that ends without a reward still pays the plain income.
            self->Claim(rewarded);
        });
    } else if (YelnFramework::Settings().HasAdOnMiniGameCompleteUI()) {
        // The result of this video is ignored: the plain income is paid either way.
        interstitialService_->ShowInterstitialVideo("minigame_completed_ui", [self](bool) {
            if (self) self->Claim(false);
        });
    } else {
        Claim(false);
    }
}

void GameWonMenu::Claim(bool multiply) {
    // The text has its own copy of the reward, computed from the same RewardFor as the payment: an
    // income of 40 at x2.5 gives 100 in both.
    AnimateText(multiply);
    const auto onArrival = [self = Handle(this)] {
        if (self) self->LoadMetaScene();
    };
    const PreferenceBatch payment;
    // Removes the kept amount as the claim is paid, so that PayLeftOver doesn't pay the same win a
    // second time.
    saveService_->Delete(UnclaimedReward::kKey);
    settings_->IncomeSettings().currency->AddCurrency(RewardFor(multiply), currencyIcon_.Get(), nullptr, onArrival, 0,
                                                      false, "null");
}

void GameWonMenu::AnimateText(bool multiply) {
    const double reward = RewardFor(multiply);
    // The share goes from 1 to 0 as the label empties: a reward of 120 reads +60 at one half. This
    // changes the shown number and not the payment.
    const auto showShare = [this, reward](float share) {
        visibleRewardAmount_ = ToInt(reward * share);
        SetRewardText();
    };
    // Shows the full reward at once, so a multiplied claim jumps from the plain amount to the
    // multiplied one before the text swells.
    showShare(1);

    const auto [scale, swellTime, settleStart, settleTime] = multiply ? kMultipliedMotion : kPlainMotion;
    Node* label = &currencyText_->GetNode();
    Sequence sequence(this);
    sequence.Insert(0s, Tween::Scale(label, scale, swellTime).Ease(Ease::OutBack));
    sequence.Insert(settleStart, Tween::Scale(label, 1.f, settleTime).Ease(Ease::InOutSine));
    // Counts down over the same span in which the label shrinks back, so both end together.
    sequence.Insert(settleStart, Tween::Value(this, 1, 0, settleTime, showShare).Ease(Ease::InOutSine));
    // A plain claim leaves the text's colour untouched.
    if (multiply) {
        const auto tint = [this](Color color, Seconds time) {
            return Tween::Property(currencyText_, &Text::GetColor, &Text::SetColor, color, time);
        };
        sequence.Insert(0s, tint(kMultipliedColor, swellTime).Ease(Ease::OutSine));
        sequence.Insert(settleStart, tint(Color(), settleTime).Ease(Ease::InOutSine));
    }
    sequence.AppendInterval(kClosingPause);
}

void GameWonMenu::SetRewardText() {
    currencyText_->SetText(fmt::format("+{}", visibleRewardAmount_));
}

// The way out.

Task<> GameWonMenu::LoadMetaScene() {
    // The tool's popup comes first, as the scene change below would cut it short.
    co_await WaitUnlockTool();
    if (sceneService_->SkipMetaScene()) {
        // This branch goes straight to the level without touching the game state here; the other
        // one sets it to MetaLobby.
        gameService_->LoadLevel();
    } else {
        sceneService_->LoadMetaScene(false);
        gameService_->SetCurrentGameState(GameState::MetaLobby);
    }
    Disappear();
}

Task<> GameWonMenu::WaitUnlockTool() {
    // The level after a VIP level is the one that the last regular win presented already.
    if (levelService_->IsPlayingVIPLevel()) co_return;
    const MiniGameData* nextLevel = levelService_->NextLevel();
    // There may be no next level, or one that unlocks no tool. Either case ends the wait at once,
    // and the scene change follows.
    ToolData* tool = nextLevel ? nextLevel->ToolToUnlock() : nullptr;
    if (!tool || contextService_->GetContainer()->Resolve<ToolService>().IsGoldenUnlocked(tool)) co_return;

    // The menu makes way before the popup comes, so the code after the next wait must allow for it
    // being gone.
    Disappear();
    const Handle self(this);
    co_await PopupService::WhenNoAlertIsOpen();
    // CreateUnlockPopup uses popupService_, a member, so the menu has to exist still.
    if (!self) co_return;
    const Handle<ToolUnlockPopup> popup = co_await CreateUnlockPopup(tool);
    if (!popup) co_return;
    // Not awaited: a player who closes the popup while it appears cancels that task.
    popup->Appear();
    // Ends when the popup begins to disappear, without waiting for it to finish, or when it has
    // been destroyed. The null test must come first, because the state can't be read from a popup
    // that is gone.
    co_await WaitUntil([popup] { return !popup || popup->GetUIState() == UIState::IsDisappearing; });
}

Task<Handle<ToolUnlockPopup>> GameWonMenu::CreateUnlockPopup(ToolData* toolData) {
    const auto creation = popupService_->Create<ToolUnlockPopup>();
    const Handle<ToolUnlockPopup> popup = co_await creation;
    // Init runs before the popup is handed back, so callers can make it appear right away.
    // toolData is dereferenced here and must not be null.
    if (popup) popup->Init(*toolData);
    co_return popup;
}

Task<> GameWonMenu::TestToolUnlock(ToolData* toolData) {
    const Handle<ToolUnlockPopup> popup = co_await CreateUnlockPopup(toolData);
    if (popup) co_await popup->Appear();
}

}  // namespace Sanavel
