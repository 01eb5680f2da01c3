#pragma once

#include "engine/scene/template.h"
#include "game/core/panels/base_panel.h"
#include "game/levels/game_state.h"
#include "game/meta/achievements/achievement_data.h"

namespace Engine {
class Button;
class Image;
class ScrollList;
class SignalBus;
class Text;
}  // namespace Engine

namespace Sanavel {

class AchievementMenuHandler;
class AchievementService;
class YelnSettings;

/// One row of the achievements list.
class AchievementPanel : public Component {
public:
    static void Describe(Fields<AchievementPanel>& f);

    void SetData(AchievementMenuHandler& achievementMenuHandler, AchievementData& achievementData);
    Button& ClaimButton() const { return *claimButton_; }

private:
    Handle<Image> icon_, progressFill_, claimButtonImage_, background_;
    Handle<Text> descriptionText_, rewardText_, requiredAmountText_, claimButtonText_;
    Handle<Button> claimButton_;
    Handle<Node> currencyImage_;
    std::optional<Vec3> claimButtonTextStartPosition_;
};

/// The lobby's achievements: a button with a mark when one can be claimed, and the list that it opens.
class AchievementMenuHandler : public BasePanel {
public:
    static void Describe(Fields<AchievementMenuHandler>& f);

    void SetActiveMenu(bool active);
    void SetActiveMenu() { SetActiveMenu(!menu_->IsActiveSelf()); }
    /// Pays the next tier, with gems that fly from the row's button.
    void Claim(const AchievementPanel& panel, AchievementData& data);
    /// Claimable ones first, then by progress, finished ones last. Ties keep their order.
    void SortAchievements();
    const std::vector<AchievementData*>& SortedAchievements() const { return sortedAchievements_; }
    bool GetAnyAchievementClaimable() const;

    const Sprite& GetBackgroundSprite(AchievementClaimState state) const;
    const Sprite& GetClaimButtonSprite(AchievementClaimState state) const;

private:
    void Initialize() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnGameStateChanged(const GameStateSignal& signal);
    void RefreshIndicator() { claimableIndicator_->SetActive(GetAnyAchievementClaimable()); }
    void ReloadList();
    void FireClaimParticles(Vec3 position) const;

    AchievementService* achievementService_ = nullptr;
    YelnSettings* yelnSettings_ = nullptr;
    SignalBus* signalBus_ = nullptr;
    Template achievementPanelTemplate_, claimParticleTemplate_;
    Handle<Node> menu_, menuButtonObj_, claimableIndicator_, claimInstantiateParent_;
    Handle<ScrollList> scroller_;
    Sprite claimedBackgroundSprite_, unClaimableBackgroundSprite_, claimableBackgroundSprite_;
    Sprite inactiveClaimButtonSprite_, activeClaimButtonSprite_;
    std::vector<AchievementData*> achievements_, sortedAchievements_;
};

}  // namespace Sanavel
