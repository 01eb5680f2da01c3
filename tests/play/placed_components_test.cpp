// Components that do their work once content has placed them.

#include "engine/audio/audio_system.h"
#include "engine/audio/silent_audio_device.h"
#include "engine/ui/canvas.h"
#include "framework/core/yeln_framework.h"
#include "game/core/audio/sound_service.h"
#include "game/core/save/data_service.h"
#include "game/core/signals.h"
#include "game/levels/organ_handler.h"
#include "tests/play/interface_fixture.h"

namespace App {
namespace {

// The constructor enters a level before a case's body runs, so the cases can resolve the services
// of that level.
class PlacedComponents : public InterfaceTest {
protected:
    PlacedComponents() { EnterLevel(); }

    /// On top of the interface.
    static Node& Place(std::string_view json) {
        // The new node hangs under the popup canvas and stays there after the case has dropped the
        // reference, so a case that places the same thing twice has to destroy the first one.
        Node& canvas = Service<Container>().Resolve<Canvas>(PopupService::kCanvasId).GetNode();
        return Instantiate(Template::FromJson(json), &canvas);
    }
    static int Heard(const std::string& sound) { return AudioSystem::Recorder().TimesPlayed("sounds/ui/" + sound); }

    Object listener;
};

TEST_F(PlacedComponents, APopupSoundsOnceAsItComesAndOnceAsItGoes) {
    Press("Settings");
    GetHand().Wait(1s);
    EXPECT_EQ(std::pair(Heard("popup_appear"), Heard("popup_disappear")), std::pair(1, 0));
    Popups().HideAll();
    // The second call meets a popup that is already on its way out, and the count of 1 below shows
    // that it adds no second sound.
    Popups().HideAll();
    GetHand().Wait(1s);
    EXPECT_EQ(std::pair(Heard("popup_appear"), Heard("popup_disappear")), std::pair(1, 1));
}

TEST_F(PlacedComponents, TheServiceTogglesFlipTheirSettings) {
    // The offset of 200 keeps the second button clear of the first, so that each press reaches its
    // own button.
    Place(R"({"children": [
        {"template": "templates/ui/button", "name": "Mute", "components": {"ToggleSoundButton": {}}},
        {"template": "templates/ui/button", "name": "Still",
         "components": {"RectTransform": {"at": [0, 200]}, "ToggleHapticButton": {}}}]})");
    Press("Mute");
    Press("Still");
    GetHand().Wait();
    EXPECT_FALSE(Service<SoundService>().IsSoundEnabled());
    EXPECT_FALSE(Service<DataService>().IsHapticEnabled());
}

TEST_F(PlacedComponents, TheHomeMenuStartsTheGameOnceWhetherTappedOrNot) {
    int starts = 0;
    Service<SignalBus>().Subscribe<GameStateSignal>(&listener, [&](const auto&) { ++starts; });
    // With a tap, the automatic start after 1 s falls into the 2 s wait and must not start the
    // game again. Without one, that delay is what starts it, and the later press is the one that
    // must do nothing. Either way the count is 1.
    for (const bool taps : {true, false}) {
        Node& menu = Place(R"({"template": "templates/ui/button", "name": "Home",
                               "components": {"HomeMenu": {"backgroundButton": ".", "autoStartDelay": 1}}})");
        if (taps) Press("Home");
        GetHand().Wait(2s);
        Press("Home");
        GetHand().Wait();
        // The exchange also sets the count back to 0 for the next round.
        EXPECT_EQ(std::exchange(starts, 0), 1) << taps;
        // Otherwise the second round would have two nodes called "Home" to press.
        menu.DestroyNow();
    }
}

TEST_F(PlacedComponents, AVideoButtonShowsWhetherAVideoIsReady) {
    // The first expectation needs a video that is ready already when the button is placed.
    GetHand().Wait(6s);
    const Node& button = Place(R"({"template": "templates/menus/video_button"})");
    const auto icons = [&] {
        return std::pair(button.FindDescendant("Video")->IsActiveSelf(),
                         button.FindDescendant("NoVideo")->IsActiveSelf());
    };
    EXPECT_EQ(icons(), std::pair(true, false));
    // Fired by hand, so the icons have to follow the event while the button stays in place.
    YelnFramework::OnRewardedAvailabilityChanged.Fire(false);
    EXPECT_EQ(icons(), std::pair(false, true));
}

TEST_F(PlacedComponents, AListenerAnswersOnlyAWatchedVideo) {
    // The claim is tied to an action of the component beside it, which makes the answer visible as
    // a paused game.
    Place(R"({"components": {"GameStateActions": {}, "RewardedListener": {"onRewardedClaim": "PauseGame"}}})");
    Service<SignalBus>().Fire(ClaimRewardedSignal{false});
    EXPECT_FALSE(Game().IsGamePaused());
    Service<SignalBus>().Fire(ClaimRewardedSignal{true});
    EXPECT_TRUE(Game().IsGamePaused());
}

TEST_F(PlacedComponents, TheBannersCloseControlComesWithTheBanner) {
    WaitFor([] { return YelnFramework::IsBannerLoaded; }, "a banner");
    const Node& menu = Place(R"({"components": {"BannerCloseMenu": {"content": "X"}}, "children": [{"name": "X"}]})");
    // Even with a banner loaded before the menu was placed, the content starts hidden and shows
    // only once the game has stepped.
    EXPECT_FALSE(menu.FindDescendant("X")->IsActiveSelf());
    GetHand().Wait(0.1s);
    EXPECT_TRUE(menu.FindDescendant("X")->IsActiveSelf());
}

TEST_F(PlacedComponents, TheOrgansAuthoringAidsPutASpawnPointBackOnTheSkin) {
    auto& organ = Service<OrganHandler>();
    Node& point = *organ.GetSpawnPoint(0);
    const Vec3 position = point.Position();
    const Vec3 inwards = point.Forward();
    // Both the place and the direction are spoiled, so the aids have to find each of them again.
    point.SetPosition(position - kForward * 0.3f);
    point.SetRotation({});
    organ.FixSpawnPoints();
    organ.FixSpawnsSmallChange();
    // The point was moved by 0.3, so one that was left where it stood would miss this limit of
    // 0.05 by far.
    EXPECT_LT(glm::distance(point.Position(), position), 0.05f);
    EXPECT_LT(Angle(point.Forward(), inwards), 10);
}

}  // namespace
}  // namespace App
