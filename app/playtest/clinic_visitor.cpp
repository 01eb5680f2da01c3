/*
 * Plays the part between levels through the screen, then checks the game's own state to see that
 * each tap had its effect. Visit first lets AnswerOffers bring the player from a level to the
 * lobby, past any offers, and then runs the lobby's errands one by one. Errands go through the
 * Player, taps through the Hand, and done_ remembers which errands were started. Most errands
 * photograph their steps, and each has to leave the lobby usable for the next.
 */
#include "app/playtest/clinic_visitor.h"

#include "app/playtest/way_through.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "game/core/save/save_service.h"
#include "game/core/yeln.h"
#include "game/core/yeln_settings.h"
#include "game/levels/data/mini_game_data.h"
#include "game/levels/game_service.h"
#include "game/levels/menus/tool_unlock_popup.h"
#include "game/levels/tools/tool_service.h"
#include "game/meta/achievements/achievement_menu_handler.h"
#include "game/meta/currency/currency_data.h"
#include "game/meta/decorations/decoration_item_handler.h"
#include "game/meta/decorations/decoration_upgrade_popup.h"
#include "game/meta/lobby/player_name.h"
#include "game/meta/lobby/vip_level_popup.h"
#include "game/meta/titles/title_service.h"
#include "game/meta/titles/title_unlock_popup.h"

namespace App {
namespace {

/// Long enough for any popup, menu or camera to come to rest.
constexpr Seconds kLook = 1.2s;
constexpr Seconds kNoThanksWait = 3.5s;
constexpr auto kDoctorName = "Dr. Robin";

void Expect(bool holds, const char* complaint) {
    if (!holds) throw std::runtime_error(complaint);
}

template <class T>
bool IsUp() {
    const T* popup = Scenes::FindFirst<T>();
    return popup && popup->IsVisible();
}

// The services are reached through the container of the name board's node, so this works only
// where that board exists and throws elsewhere.
template <class T>
T& LobbyService() {
    const auto* board = Scenes::FindFirst<PlayerNameBoard>();
    Expect(board, "There is no lobby.");
    return board->GetNode().GetContainer().Resolve<T>();
}

double Gems() {
    return Yeln::Settings()->IncomeSettings().currency->Currency();
}

// To be called only in the lobby, since the board is used without a check.
const std::string& BoardName() {
    return Scenes::FindFirst<PlayerNameBoard>()->GetNode().GetComponentInChildren<Text>()->GetText();
}

/// A decoration whose next level the gems do, or do not, pay for.
const DecorationItemHandler* Upgradable(bool withGems) {
    for (const DecorationItemHandler* item : Scenes::FindAll<DecorationItemHandler>()) {
        const auto& steps = item->Data()->ItemSteps();
        // The level counts the steps already bought, which makes it the index of the next one. At
        // level 2 of 3 steps this looks at steps[2]; at level 3 nothing is left to buy, and the
        // item is passed over.
        const int next = item->Data()->CurrentStepLevel();
        if (next < std::ssize(steps) && steps[next].CanPurchase() == withGems) return item;
    }
    return nullptr;
}

}  // namespace

bool ClinicVisitor::Visit() {
    if (!AnswerOffers()) return false;
    // AnswerOffers has to succeed first: it ends in the lobby, where this handler is found.
    const auto& achievements = *Scenes::FindFirst<AchievementMenuHandler>();
    // Each condition is evaluated only after the errands before it, so the gems from the
    // achievement already count when a decoration is sought. A failed errand ends the chain, while
    // an impossible one lets it go on.
    return Once("rename", true, [this] { Rename(kDoctorName); }) &&
           Once("look-around", true, [this] { LookAround(); }) &&
           Once("achievement", achievements.GetAnyAchievementClaimable(), [this] { ClaimAchievement(); }) &&
           Once("decoration-for-video", Upgradable(false), [this] { Decorate(*Upgradable(false)); }) &&
           Once("decoration-for-gems", Upgradable(true), [this] { Decorate(*Upgradable(true)); });
}

std::optional<std::string> ClinicVisitor::Possessions() {
    if (!player_.Attempt([this] { Arrive(); })) return {};

    const TitleService::PlayerData& titles = LobbyService<TitleService>().SaveData();
    std::string list = fmt::format("{}, level {}, {} gems, title {}, VIP titles [{}]", BoardName(),
                                   LobbyService<LevelService>().CurrentLevelNumber() + 1, Gems(),
                                   titles.currentTitleIndex, fmt::join(titles.premiumTitles, " "));
    for (const DecorationItemHandler* item : Scenes::FindAll<DecorationItemHandler>()) {
        list += fmt::format(", {} {}", item->Data()->Name(), item->Data()->CurrentStepLevel());
    }
    // The set puts the goals in order of their text, so the result does not depend on how the menu
    // sorts them at the moment.
    std::set<std::string> goals;
    for (const AchievementData* goal : Scenes::FindFirst<AchievementMenuHandler>()->SortedAchievements()) {
        goals.insert(fmt::format("{} {}/{}", goal->Name(), goal->Amount(), goal->NextClaimAmount()));
    }
    return fmt::format("{}, {}", list, fmt::join(goals, ", "));
}

void ClinicVisitor::Arrive() {
    const auto hasArrived = [] {
        return FindButton("start") || ((IsUp<TitleUnlockPopup>() || IsUp<VIPLevelPopup>()) && !IsCoveredBySystem());
    };
    // An advert may come a moment after the lobby.
    do {
        // The condition must hold both before and after the look; if something covers the lobby in
        // between, the tapping starts again.
        player_.GoOnUntil(hasArrived);
        hand_.Wait(kLook);
    } while (!hasArrived());
}

void ClinicVisitor::Tap(std::string_view word) {
    TapWhenReachable([word] { return FindButton(word); });
}

void ClinicVisitor::WatchVideo(std::string_view word) {
    Tap(word);
    SitThroughVideo();
}

void ClinicVisitor::Rename(const std::string& name) {
    hand_.Tap(Treatment::ScreenPoint(Scenes::FindFirst<PlayerNameBubble>()->GetNode().Position()));
    hand_.Wait(kLook);
    const auto* field = Scenes::FindFirst<InputField>();
    Expect(field, "The name board opened nothing.");
    while (!field->GetText().empty()) hand_.Backspace();
    // The old name is deleted first, or the new one would be added to it.
    hand_.Type(name);
    player_.Shoot("name-popup");
    Tap("save");
    Expect(BoardName() == name, "The board does not show the new name.");
}

void ClinicVisitor::OpenUpgrades(const DecorationItemHandler& item) {
    const auto* bubble = item.GetNode().GetComponentInChildren<DecorationItemBubble>();
    Expect(bubble, "The decoration has no bubble.");
    hand_.Tap(Treatment::ScreenPoint(bubble->GetNode().Position()));
    hand_.Wait(kLook);
    Expect(IsUp<DecorationItemUpgradePopup>(), "The bubble opened nothing.");
}

// An impossible errand succeeds without being recorded, so a later visit can still try it. A
// possible one is recorded before it runs, so it is not repeated even if it fails.
bool ClinicVisitor::Once(const std::string& name, bool isPossible, const std::function<void()>& errand) {
    return !isPossible || !done_.insert(name).second || player_.RunErrand(name, errand);
}

// Deals with the offers in the order in which they come: the golden tool before the lobby, then a
// title or a VIP patient in it. The conditions rely on evaluation from left to right, as each
// popup can be looked for only after the step that leads to it.
bool ClinicVisitor::AnswerOffers() {
    const auto isGoldOnOffer = [] { return Scenes::FindFirst<ToolUnlockPopup>() != nullptr; };
    const auto leaveLevel = [&] {
        player_.GoOnUntil([&] { return isGoldOnOffer() || Scenes::FindFirst<PlayerNameBoard>(); });
    };
    if (!player_.Attempt(leaveLevel) || !Once("golden-tool", isGoldOnOffer(), [this] { UnlockGoldenTool(); }) ||
        !player_.Attempt([this] { Arrive(); }) ||
        !Once("vip-title", IsUp<TitleUnlockPopup>(), [this] { TakeTitle(true); })) {
        return false;
    }
    // A title that is still up here comes after the one taken as VIP. It is not limited to once,
    // as later levels may bring more.
    if (IsUp<TitleUnlockPopup>()) return player_.RunErrand("title", [this] { TakeTitle(false); });
    if (!IsUp<VIPLevelPopup>()) return true;

    const auto accept = [this] {
        hand_.Wait(kNoThanksWait);
        player_.Shoot("vip-offer");
        const LevelService& levels = LobbyService<LevelService>();
        WatchVideo("treatvip");
        Expect(levels.GetVIPSetting(), "The VIP patient did not come.");
    };
    // The VIP patient's level ends like any other and may bring offers of its own, so they are
    // answered by calling this again.
    return player_.RunErrand("vip-offer", accept) && player_.PlayLevel() && AnswerOffers();
}

// The point is sought anew on each pass and once more for the tap, as the button may move or
// appear late. Only when something of the system covers the game is a way through it tapped;
// otherwise the hand just waits.
void ClinicVisitor::TapWhenReachable(const std::function<std::optional<Vec2>()>& findPoint) {
    while (!findPoint()) {
        const auto way = IsCoveredBySystem() ? FindWayThrough() : std::nullopt;
        way ? hand_.Tap(*way) : hand_.Wait();
    }
    hand_.Tap(*findPoint());
    hand_.Wait(kLook);
}

void ClinicVisitor::SitThroughVideo() {
    // A video may show first as a "skip" button in the game. The wait then lasts until the
    // system's cover is up, and only that is closed.
    Expect(IsCoveredBySystem() || FindButton("skip"), "No video is playing.");
    while (!IsCoveredBySystem()) hand_.Wait();
    Tap("close");
}

void ClinicVisitor::UnlockGoldenTool() {
    // This offer can come before the lobby, where LobbyService would throw, so the services come
    // from the container of the tool service's node.
    const Handle<ToolService> tools = Scenes::FindFirst<ToolService>();
    ISaveService& save = tools->GetNode().GetContainer().Resolve<ISaveService>();
    // Noted before the video, so that the check at the end asks about the tool that was on offer.
    const ToolData* tool = tools->GetNode().GetContainer().Resolve<LevelService>().NextLevel()->ToolToUnlock();
    hand_.Wait(kLook);
    player_.Shoot("golden-offer");
    WatchVideo("continue");
    Expect(save.Get<bool>(tool->GoldenUnlockSaveName()), "The tool did not turn to gold.");
}

void ClinicVisitor::TakeTitle(bool premium) {
    const TitleService& titles = LobbyService<TitleService>();
    // Noted before any tap. From title 2, the check at the end expects title 3, premium after the
    // video and plain after the refusal.
    const int next = titles.SaveData().currentTitleIndex + 1;
    player_.Shoot("title-popup");
    Tap("continue");
    hand_.Wait(kNoThanksWait);
    player_.Shoot("title-offer");
    premium ? WatchVideo("getvip") : Tap("nothanks");
    Expect(titles.SaveData().currentTitleIndex == next && titles.IsPremium(next) == premium, "The title is missing.");
}

void ClinicVisitor::Decorate(const DecorationItemHandler& item) {
    const int next = item.Data()->CurrentStepLevel();
    const DecorationItemStep& step = item.Data()->ItemSteps().at(next);
    // The way of paying is settled before the purchase, which changes both the gems and the level.
    // With 50 gems, a step at 30 must leave 20; one paid for by video must leave all 50.
    const bool withGems = step.CanPurchase();
    const double gemsLeft = Gems() - (withGems ? step.Price() : 0);

    Tap("decor");
    OpenUpgrades(item);
    player_.Shoot("upgrades");
    // The cells are taken to stand in the order of the steps, so the step's index also picks its
    // cell, and the cell's last button is the one that buys.
    const Node& cell = Scenes::FindAll<DecorationUpgradePopupCell>().at(next)->GetNode();
    TapWhenReachable([&] { return cell.GetComponentsInChildren<Button>().back()->TapPoint(); });
    if (!withGems) SitThroughVideo();
    player_.Shoot("upgraded");
    Expect(item.Data()->CurrentStep() == &step && Gems() == gemsLeft, "The purchase went wrong.");
    // Closes the popup and then leaves the decoration state, so that the next errand finds the
    // lobby.
    Tap("close");
    Tap("back");
}

// Compares the camera's position before and after each gesture. Every sample follows a wait or a
// finished gesture, and a change counts only beyond kLeastWay, so small remains of movement do not
// decide the outcome.
void ClinicVisitor::LookAround() {
    constexpr float kSpread = 1.7f;
    constexpr float kLeastWay = 1;
    const Vec2 stroke{-140, -60};
    const auto eye = [] { return Camera::Main()->GetNode().Position(); };
    const Vec3 inLobby = eye();

    Tap("decor");
    player_.Shoot("decoration-state");
    const Vec3 atFirst = eye();
    hand_.Press(Hand::Center() * Vec2(1, 0.45f));
    hand_.Drag(stroke);
    hand_.Lift();
    const Vec3 dragged = eye();
    Expect(glm::distance(atFirst, dragged) > kLeastWay, "Dragging did not move the view.");
    hand_.Pinch(kSpread);
    hand_.Wait(kLook);
    player_.Shoot("zoomed");
    // Zooming in has to lower the camera: from a height of 10 it must end below 9.
    Expect(dragged.y - eye().y > kLeastWay, "Pinching did not zoom.");
    Tap("back");
    Expect(glm::distance(inLobby, eye()) < kLeastWay, "The view did not come back.");
}

void ClinicVisitor::ClaimAchievement() {
    Tap("goals");
    player_.Shoot("achievements");
    const AchievementData& first = *Scenes::FindFirst<AchievementMenuHandler>()->SortedAchievements().front();
    // Worked out before the claim, which may change the order of the goals and the reward. With 40
    // gems and a reward of 25, exactly 65 must be there afterwards.
    const double gemsAfter = Gems() + first.ClaimGroup().reward;
    Tap("claim");
    player_.Shoot("claimed");
    Expect(Gems() == gemsAfter, "The achievement did not pay.");
    Tap("close");
}

}  // namespace App
