/*
 * Shows the achievements as a sorted list of rows and pays out their rewards. Initialize loads
 * each achievement from the save store, sorts a copy of the configured list and sets the mark.
 * Opening the menu sorts again and has the scroller fill its rows through SetData, which wires
 * each row's button back to Claim. Claim pays, marks the tier as claimed, then rebuilds the list
 * and the mark. Between claims the mark follows the signal that handlers fire when points are
 * gained.
 */
#include "game/meta/achievements/achievement_menu_handler.h"

#include <fmt/format.h>

#include "engine/assets/fields.h"
#include "engine/render/particle_system.h"
#include "engine/render/texture.h"
#include "engine/storage/preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "framework/core/settings/yeln_framework_settings.h"
#include "framework/core/yeln_framework.h"
#include "game/core/yeln_settings.h"
#include "game/meta/achievements/achievement_service.h"
#include "game/meta/currency/currency_data.h"

namespace Sanavel {
namespace {

constexpr Seconds kClaimParticleLife = 3s;

// From 1000 on the amount is written in thousands: 1500 becomes "1.5k", while 999 stays "999".
std::string RewardText(float reward) {
    return reward >= 1000 ? fmt::format("{}k", reward / 1000) : fmt::format("{}", reward);
}

// A claimed achievement gets -1 and so falls behind every key of 0 or more. For the others the
// progress is multiplied by the numeric value of the state, so renumbering AchievementClaimState
// changes the order of the list.
float SortKey(const AchievementData* data) {
    const AchievementClaimState state = data->CurrentClaimState();
    return state == AchievementClaimState::Claimed ? -1 : data->CurrentProgress() * static_cast<float>(state);
}

}  // namespace

REGISTER_TYPE(AchievementPanel);
REGISTER_TYPE(AchievementMenuHandler);

void AchievementPanel::Describe(Fields<AchievementPanel>& f) {
    f.Required("icon", &AchievementPanel::icon_);
    f.Required("progressFill", &AchievementPanel::progressFill_);
    f.Required("descriptionText", &AchievementPanel::descriptionText_);
    f.Required("rewardText", &AchievementPanel::rewardText_);
    f.Required("requiredAmountText", &AchievementPanel::requiredAmountText_);
    f.Required("claimButton", &AchievementPanel::claimButton_);
    f.Required("claimButtonImage", &AchievementPanel::claimButtonImage_);
    f.Required("claimButtonText", &AchievementPanel::claimButtonText_);
    f.Required("background", &AchievementPanel::background_);
    f.Required("currencyImage", &AchievementPanel::currencyImage_);
}

// May run repeatedly on the same row: everything it shows is set anew for either state, and the
// click handler is replaced.
void AchievementPanel::SetData(AchievementMenuHandler& achievementMenuHandler, AchievementData& achievementData) {
    const AchievementClaimState state = achievementData.CurrentClaimState();
    const AchievementDataGroup& tier = achievementData.ClaimGroup();
    const bool isClaimed = state == AchievementClaimState::Claimed;

    icon_->SetSprite(achievementData.Icon());
    progressFill_->SetFillAmount(achievementData.CurrentProgress());
    descriptionText_->SetText(achievementData.GetDescription());
    rewardText_->SetText(isClaimed ? "" : RewardText(tier.reward));
    requiredAmountText_->SetText(isClaimed ? "Completed" : fmt::format("{}/{}", achievementData.Amount(), tier.target));
    background_->SetSprite(achievementMenuHandler.GetBackgroundSprite(state));
    currencyImage_->SetActive(!isClaimed);

    Node& label = claimButtonText_->GetNode();
    // The label's position is remembered on the first fill only. A claimed row moves the label to
    // y 0, so a later fill must start from the remembered place: with a start at y 12, claimed
    // gives 0 and unclaimed gives 12 again.
    if (!claimButtonTextStartPosition_) claimButtonTextStartPosition_ = label.LocalPosition();
    label.SetLocalPosition(*claimButtonTextStartPosition_ * Vec3(1, isClaimed ? 0 : 1, 1));
    claimButtonText_->SetText(isClaimed ? "Claimed" : "Claim");
    claimButtonImage_->SetSprite(achievementMenuHandler.GetClaimButtonSprite(state));
    claimButton_->SetInteractable(state == AchievementClaimState::Claimable);
    // Without this, a row filled twice would run two claims on one click, the first of them for
    // the achievement it showed before.
    claimButton_->OnClick.Unsubscribe(this);
    // The menu is held by a handle but the achievement by a plain pointer, so the achievement must
    // outlive this subscription.
    claimButton_->OnClick.Subscribe(
        this, [this, menu = Handle(&achievementMenuHandler), data = &achievementData] { menu->Claim(*this, *data); });
}

void AchievementMenuHandler::Describe(Fields<AchievementMenuHandler>& f) {
    using Self = AchievementMenuHandler;
    f.Base<BasePanel>();
    f.Inject(&Self::achievementService_);
    f.Inject(&Self::yelnSettings_);
    f.Inject(&Self::signalBus_);
    f.Required("achievementPanelTemplate", &Self::achievementPanelTemplate_);
    f.Required("menu", &Self::menu_);
    f.Required("scroller", &Self::scroller_);
    f.Required("menuButtonObj", &Self::menuButtonObj_);
    f.Required("claimableIndicator", &Self::claimableIndicator_);
    f.Required("claimedBackgroundSprite", &Self::claimedBackgroundSprite_);
    f.Required("unClaimableBackgroundSprite", &Self::unClaimableBackgroundSprite_);
    f.Required("claimableBackgroundSprite", &Self::claimableBackgroundSprite_);
    f.Required("claimParticleTemplate", &Self::claimParticleTemplate_);
    f.Required("claimInstantiateParent", &Self::claimInstantiateParent_);
    f.Required("inactiveClaimButtonSprite", &Self::inactiveClaimButtonSprite_);
    f.Required("activeClaimButtonSprite", &Self::activeClaimButtonSprite_);
    f.Required("achievements", &Self::achievements_);
    // The cast picks the overload without a parameter, which toggles the menu.
    f.Action("SetActiveMenu", static_cast<void (Self::*)()>(&Self::SetActiveMenu));
}

// The list is rebuilt only on opening, so progress made while the menu was closed shows up then.
void AchievementMenuHandler::SetActiveMenu(bool active) {
    menu_->SetActive(active);
    if (active) ReloadList();
}

// The order matters. The reward is read while the tier is still unclaimed, and the button's
// position is used before ReloadList, which may fill that row with another achievement.
void AchievementMenuHandler::Claim(const AchievementPanel& panel, AchievementData& data) {
    if (!data.IsClaimable()) return;
    const Node& button = panel.ClaimButton().GetNode();
    // The reward and the claimed tier are saved together, so that a crash can neither lose nor repeat the reward.
    const PreferenceBatch claim;
    // The 0 leaves the number of pieces to the currency, and false makes this a real change that
    // is stored, not one that only the counters show.
    yelnSettings_->IncomeSettings().currency->AddCurrency(data.ClaimGroup().reward, &button, nullptr, {}, 0, false,
                                                          "null");
    FireClaimParticles(button.Position());
    achievementService_->Claim(data);
    ReloadList();
    // The service's Claim fires no signal, so the mark has to be refreshed here.
    RefreshIndicator();
}

void AchievementMenuHandler::SortAchievements() {
    // Sorts by descending key. Only the copied pointers move; achievements_ keeps its configured
    // order.
    std::ranges::stable_sort(sortedAchievements_, std::greater(), SortKey);
}

bool AchievementMenuHandler::GetAnyAchievementClaimable() const {
    return std::ranges::any_of(achievements_, &AchievementData::IsClaimable);
}

// Whatever is neither claimed nor claimable gets the unclaimable background.
const Sprite& AchievementMenuHandler::GetBackgroundSprite(AchievementClaimState state) const {
    if (state == AchievementClaimState::Claimed) return claimedBackgroundSprite_;
    return state == AchievementClaimState::Claimable ? claimableBackgroundSprite_ : unClaimableBackgroundSprite_;
}

const Sprite& AchievementMenuHandler::GetClaimButtonSprite(AchievementClaimState state) const {
    return state == AchievementClaimState::Claimable ? activeClaimButtonSprite_ : inactiveClaimButtonSprite_;
}

void AchievementMenuHandler::Initialize() {
    // When achievements are switched off, nothing is loaded and the menu button is hidden;
    // OnGameStateChanged does not bring it back while they stay off.
    if (!YelnFramework::Settings().AchievementsActive()) return menuButtonObj_->SetActive(false);
    // Loading comes before sorting, because the sort key reads each achievement's progress and
    // claim state.
    for (AchievementData* data : achievements_) data->Initialize(achievementService_->SaveService());
    sortedAchievements_ = achievements_;
    SortAchievements();
    if (!Extensions().empty()) Extensions().front()->Appear({}, {});
    RefreshIndicator();
}

void AchievementMenuHandler::OnEnable() {
    // Each subscription here has its counterpart in OnDisable. Points gained while the menu
    // handler is disabled reach the mark only at the next refresh.
    signalBus_->Subscribe<OnAchievementPointGainedSignal>(this, &AchievementMenuHandler::RefreshIndicator);
    signalBus_->Subscribe<GameStateSignal>(this, &AchievementMenuHandler::OnGameStateChanged);
}

void AchievementMenuHandler::OnDisable() {
    signalBus_->Unsubscribe<OnAchievementPointGainedSignal>(this);
    signalBus_->Unsubscribe<GameStateSignal>(this);
}

// Game states other than these two leave the button as it was.
void AchievementMenuHandler::OnGameStateChanged(const GameStateSignal& signal) {
    if (signal.gameState == GameState::MetaDecoration) {
        menuButtonObj_->SetActive(false);
    } else if (signal.gameState == GameState::MetaLobby && YelnFramework::Settings().AchievementsActive()) {
        menuButtonObj_->SetActive(true);
    }
}

void AchievementMenuHandler::ReloadList() {
    SortAchievements();
    // The size is taken after sorting, and the callback looks up the row's index in the same
    // sorted list, so the two must stay in step.
    scroller_->Reload(achievementPanelTemplate_, static_cast<int>(sortedAchievements_.size()),
                      [this](Node& cell, int index) {
                          cell.Require<AchievementPanel>().SetData(*this, *sortedAchievements_[index]);
                      });
}

void AchievementMenuHandler::FireClaimParticles(Vec3 position) const {
    Placement placement;
    placement.parent = claimInstantiateParent_.Get();
    placement.position = position;
    placement.rotation = Quat();
    auto& particles = Instantiate<ParticleSystem>(claimParticleTemplate_, placement);
    particles.Play();
    // The particles are a fresh instance for each claim and remove themselves after
    // kClaimParticleLife.
    particles.GetNode().Destroy(kClaimParticleLife);
}

}  // namespace Sanavel
