// Small components that tie authored labels and buttons to the services. No code refers to them.
#include "engine/assets/fields.h"
#include "engine/ui/text.h"
#include "game/core/popups/popup_service.h"
#include "game/core/popups/popups.h"
#include "game/core/scenes/scene_service.h"
#include "game/levels/game_service.h"
#include "game/levels/order/level_service.h"

namespace Sanavel {

/// Writes the number of the level once, so it belongs in a scene that is loaded with each level. A VIP patient comes
/// between two levels and keeps the number of the one after it, so it is named as such instead.
class LevelIndicatorHandler : public Component {
public:
    static void Describe(Fields<LevelIndicatorHandler>& f) {
        f.Required("levelText", &LevelIndicatorHandler::levelText_);
        f.InjectOptional(&LevelIndicatorHandler::levelService_);
    }

private:
    void OnStart() override {
        if (levelService_ && levelService_->IsPlayingVIPLevel()) return levelText_->SetText("VIP patient");
        levelText_->SetText(levelService_ ? fmt::format("Level {}", levelService_->CurrentLevelNumber() + 1LL)
                                          : "Level ");
    }

    Handle<Text> levelText_;
    LevelService* levelService_ = nullptr;
};

class RetryButtonHandler : public Component {
public:
    static void Describe(Fields<RetryButtonHandler>& f) {
        f.Inject(&RetryButtonHandler::sceneService_);
        f.Action("OnRetryButtonClick", &RetryButtonHandler::OnRetryButtonClick);
    }

    void OnRetryButtonClick() {
        if (std::exchange(isClicked_, true)) return;
        // A game scene that does not skip the lobby waits for it, so that has to be loaded again too.
        sceneService_->SkipMetaScene() ? sceneService_->LoadGameScene(true) : sceneService_->LoadMetaScene(true);
    }

private:
    bool isClicked_ = false;
    SceneService* sceneService_ = nullptr;
};

class SettingsButtonHandler : public Component {
public:
    static void Describe(Fields<SettingsButtonHandler>& f) {
        f.Inject(&SettingsButtonHandler::popupService_);
        f.Action("OnSettingsButtonClick", &SettingsButtonHandler::OnSettingsButtonClick);
    }

    void OnSettingsButtonClick() { popupService_->Show<SettingsPopup>(); }

private:
    PopupService* popupService_ = nullptr;
};

/// Lets authored buttons call the game service, which is no component.
class GameStateActions : public Component {
public:
    static void Describe(Fields<GameStateActions>& f) {
        f.Inject(&GameStateActions::gameService_);
        f.Action("PauseGame", &GameStateActions::Call<&GameService::PauseGame>);
        f.Action("ResumeGame", &GameStateActions::Call<&GameService::ResumeGame>);
        f.Action("FailGame", &GameStateActions::Call<&GameService::FailGame>);
        f.Action("SkipGame", &GameStateActions::Call<&GameService::SkipGame>);
    }

private:
    template <void (GameService::*operation)()>
    void Call() {
        (gameService_->*operation)();
    }

    GameService* gameService_ = nullptr;
};

REGISTER_TYPE(LevelIndicatorHandler);
REGISTER_TYPE(RetryButtonHandler);
REGISTER_TYPE(SettingsButtonHandler);
REGISTER_TYPE(GameStateActions);

}  // namespace Sanavel
