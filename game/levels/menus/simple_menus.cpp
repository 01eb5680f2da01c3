/*
 * Runs the home menu's start of the game and the fail menu's bobbing face. On the home menu a tap
 * and the timed start meet in `OnPlayButtonClick`, which shuts off both before starting the game.
 * The fail menu picks a face and a text each time it is about to appear, and ends the endless bob
 * when it has gone or is destroyed.
 */
#include "game/levels/menus/simple_menus.h"

#include "engine/assets/fields.h"
#include "engine/async/waits.h"
#include "engine/render/texture.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/extensions/sequence_extensions.h"
#include "game/levels/game_service.h"

namespace Sanavel {
namespace {

constexpr float kEmojiBobHeight = 25;
constexpr Seconds kEmojiBobTime = 1s;

}  // namespace

REGISTER_TYPE(HomeMenu);
REGISTER_TYPE(GameFailMenu);
REGISTER_TYPE(PauseMenu);

void HomeMenu::Describe(Fields<HomeMenu>& f) {
    f.Base<BaseMenu>();
    f.Required("backgroundButton", &HomeMenu::backgroundButton_);
    f.Optional("autoStartGame", &HomeMenu::autoStartGame_);
    f.Optional("autoStartDelay", &HomeMenu::autoStartDelay_);
    f.Inject(&HomeMenu::gameService_);
    f.Action("StartGame", &HomeMenu::StartGame);
}

void HomeMenu::OnPlayButtonClick() {
    // Drops the subscription, so a second tap cannot start the game again.
    backgroundButton_->OnClick.Clear();
    // Ends a timed start that is still waiting. When the timed start itself calls this, both its
    // waits are already over.
    autoStart_.request_stop();
    StartGame();
}

void HomeMenu::StartGame() {
    gameService_->StartGame();
}

void HomeMenu::OnStart() {
    backgroundButton_->OnClick.Subscribe(this, &HomeMenu::OnPlayButtonClick);
    if (autoStartGame_) AutoStart(autoStart_.get_token());
}

Task<> HomeMenu::AutoStart(std::stop_token stop) {
    co_await EndOfFrame(stop);
    co_await Delay(autoStartDelay_, stop);
    OnPlayButtonClick();
}

void GameFailMenu::Describe(Fields<GameFailMenu>& f) {
    f.Base<BaseMenu>();
    f.Optional("levelText", &GameFailMenu::levelText_);
    f.Required("consolationText", &GameFailMenu::consolationText_);
    f.Required("emojis", &GameFailMenu::emojis_);
    f.Required("emojiImage", &GameFailMenu::emojiImage_);
    f.Required("consolationTexts", &GameFailMenu::consolationTexts_);
}

void GameFailMenu::SpawnEmoji() {
    // An earlier bob would go on moving the node after the reset below.
    KillTweens();
    emojiImage_->SetSprite(SequenceExtensions::GetRandom(emojis_));
    Node& emoji = emojiImage_->GetNode();
    emoji.SetLocalPosition(Vec3(0));
    emoji.SetLocalScale(Vec3(1));
    // Yoyo runs from 0 up to 25 and back, one second each way, until `KillTweens`.
    Tween::LocalMoveY(&emoji, kEmojiBobHeight, kEmojiBobTime)
        .Ease(Ease::InOutSine)
        .Loops(Tween::kForever, LoopType::Yoyo);
    consolationText_->SetText(SequenceExtensions::GetRandom(consolationTexts_));
}

void GameFailMenu::KillTweens() {
    if (emojiImage_) Tween::KillAll(&emojiImage_->GetNode());
}

}  // namespace Sanavel
