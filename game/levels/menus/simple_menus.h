#pragma once

#include "engine/ui/sprite.h"
#include "game/levels/menus/base_menu.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

namespace Sanavel {

class GameService;

/// Starts the game at a tap, or by itself a moment after its first frame: once, either way.
class HomeMenu : public BaseMenu {
public:
    static void Describe(Fields<HomeMenu>& f);

    void OnPlayButtonClick();
    void StartGame();

private:
    void OnStart() override;
    void PreDisappear() override { autoStart_.request_stop(); }
    Task<> AutoStart(std::stop_token stop);

    Handle<Button> backgroundButton_;
    bool autoStartGame_ = true;
    Seconds autoStartDelay_ = 0.1s;
    GameService* gameService_ = nullptr;
    std::stop_source autoStart_;
};

/// Consoles the player with a bobbing face and a kind word.
class GameFailMenu : public BaseMenu {
public:
    static void Describe(Fields<GameFailMenu>& f);

private:
    void PreAppear() override { SpawnEmoji(); }
    void PostDisappear() override { KillTweens(); }
    /// The face need not sit under the menu, so its bobbing would outlive it.
    void OnDestroy() override { KillTweens(); }
    void SpawnEmoji();
    void KillTweens();

    Handle<Text> levelText_;
    Handle<Text> consolationText_;
    std::vector<Sprite> emojis_;
    Handle<Image> emojiImage_;
    std::vector<std::string> consolationTexts_;
};

class PauseMenu : public BaseMenu {};

}  // namespace Sanavel
