/*
 * Opens and closes popups in a running level, by taps and by calls to the services, and checks
 * which of them are left in the scene. Shown gives the names of all that are found, so a case can
 * compare the whole list and notice a popup too many as well as one too few. Queue and CloseQueued
 * work on the queue of popups, which runs beside the direct Show and Hide. Popups take time to
 * come and go, so the cases let the game run on before they look.
 */
#include "game/core/popups/popups.h"

#include "engine/audio/audio_system.h"
#include "engine/audio/silent_audio_device.h"
#include "engine/host/device.h"
#include "engine/ui/canvas.h"
#include "game/core/audio/music_service.h"
#include "game/core/buttons/toggle_buttons.h"
#include "game/core/popups/popup_management_service.h"
#include "game/core/save/data_service.h"
#include "tests/play/interface_fixture.h"

namespace App {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The cases that check for a paused or a playing game need a level under way, which the
// constructor provides.
class PopupTest : public InterfaceTest {
protected:
    PopupTest() { EnterLevel(); }

    static std::vector<std::string> Shown() {
        std::vector<std::string> names;
        for (const BasePopup* popup : Scenes::FindAll<BasePopup>()) names.push_back(popup->GetNode().Name());
        return names;
    }
    /// These two step the runtime itself, since the player gives up at the first logged error.
    void Queue(const Json& popup, const std::string& additionType) {
        // A new path for each entry, "queued1", then "queued2", keeps a later definition from
        // meeting an asset that is loaded already.
        const std::string path = "queued" + std::to_string(++queued_);
        const Json entry{{"type", "PopupManagementData"}, {"template", popup}, {"additionType", additionType}};
        Assets::Define(path, DumpJson(entry));
        Service<PopupManagementService>().Add(Assets::Load<PopupManagementData>(path));
        application->GetRuntime().StepFor(0.1s);
    }
    void CloseQueued() {
        // Ends the entry whose turn it is; the step after it lets the next one appear.
        Service<PopupManagementService>().Remove();
        application->GetRuntime().StepFor(0.1s);
    }

private:
    int queued_ = 0;
};

TEST_F(PopupTest, SettingsPauseTheLevelAndOutliveARestart) {
    Press("Settings");
    GetHand().Tap({20, 300});
    GetHand().Wait(0.5s);
    EXPECT_TRUE(Game().IsGamePaused()) << "a tap on the background of a popup that is still appearing does nothing";
    for (const auto* name : {"Sound", "Music", "Haptics"}) Press(name);
    GetHand().Wait(1s);  // The early tap makes the background wait as long again.
    GetHand().Tap({20, 300});
    GetHand().Wait(0.5s);
    EXPECT_TRUE(Game().IsGamePlaying());
    EXPECT_THAT(Shown(), IsEmpty());

    // The game starts again, so the switches pressed above can only be off because they were
    // saved.
    Launch();
    EnterLevel();
    EXPECT_FALSE(Service<DataService>().IsHapticEnabled());
    EXPECT_FALSE(Service<MusicService>().IsMusicEnabled());
    Press("Settings");
    GetHand().Wait(0.5s);
    // The press on "Settings" just now was silent, since the sound was saved as off.
    EXPECT_EQ(AudioSystem::Recorder().TimesPlayed("sounds/ui/button_tap"), 0);
    for (const auto* toggle : Scenes::FindAll<BaseToggleButton>()) EXPECT_FALSE(toggle->ToggleState());
    // Switching the sound on takes effect while the popup is still open: these two presses
    // together give exactly one tap sound.
    Press("Sound");
    Press("Close");
    EXPECT_EQ(AudioSystem::Recorder().TimesPlayed("sounds/ui/button_tap"), 1);
}

TEST_F(PopupTest, ADisabledButtonAnswersButDoesNothing) {
    WaitFor([] { return Reach("Settings").has_value(); }, "Settings");
    // The place is taken while the button still works, and is then tapped directly, without
    // looking for the button again.
    const Vec2 gear = *Reach("Settings");
    for (auto* button : Scenes::FindAll<DefaultButton>()) button->SetInteractable(false);
    GetHand().Tap(gear);
    EXPECT_EQ(AudioSystem::Recorder().TimesPlayed("sounds/ui/button_inactive"), 1);
    EXPECT_THAT(Shown(), IsEmpty());
}

TEST_F(PopupTest, TheSettingsTrayClosesByItselfAfterItsLatestOpening) {
    const Template tray = Template::FromJson(R"({"name": "Tray", "children": [{"name": "Icon"}], "components": {
        "RectTransform": {"size": 128}, "Button": {},
        "ToggleSettingsButton": {"iconTransform": "Icon", "parentTransform": "."}}})");
    const Node& node = Instantiate(tray, &Service<Canvas>().GetNode());
    // The presses open the tray, close it after 2 s and open it again at once. After another 4.5 s
    // it must still be open, although a timer left from the first opening would have closed it by
    // then. One second later, about 5.5 s after the latest opening, it must have closed.
    for (const Seconds wait : {2.0s, 0.0s, 4.5s}) {
        Press("Tray");
        GetHand().Wait(wait);
    }
    EXPECT_EQ(node.Require<RectTransform>().Size(), Vec2(128, 256));
    GetHand().Wait(1s);
    EXPECT_EQ(node.Require<RectTransform>().Size(), Vec2(128, 128));
    EXPECT_NEAR(Angle(node.Children()[0]->LocalRotation(), Quat()), 0, 0.1f);
}

TEST_F(PopupTest, HidingFindsAPopupAtOnceAndBehindOneThatHasGone) {
    const auto showing = Popups().Show<LoadingPopup>();
    // Hidden before it has finished appearing; the task of showing it must still complete, or
    // whoever awaits it would wait for ever.
    Popups().Hide<LoadingPopup>();
    GetHand().Wait(0.5s);
    EXPECT_THAT(Shown(), IsEmpty());
    EXPECT_TRUE(showing.IsDone());

    Popups().Show<LoadingPopup>();
    Popups().Show<LoadingPopup>();
    // One of the two leaves by itself, without Hide. The other must still count as visible, and
    // Hide must get past the one that has gone to reach it.
    Popups().Get<LoadingPopup>()->Disappear();
    GetHand().Wait(0.5s);
    EXPECT_TRUE(Popups().IsVisible<LoadingPopup>());
    Popups().Hide<LoadingPopup>();
    GetHand().Wait(0.5s);
    EXPECT_THAT(Shown(), IsEmpty());
}

TEST_F(PopupTest, AClassWithoutATemplateShowsNothing) {
    // A class known only to this case, so there can be no template for it. The result is there at
    // once and is null, and the game is not paused for a popup that never came.
    class UnknownPopup : public BasePopup {};
    EXPECT_EQ(Popups().Show<UnknownPopup>().Result(), nullptr);
    EXPECT_TRUE(Game().IsGamePlaying());
}

TEST_F(PopupTest, TheNoInternetPopupStaysUntilThereIsANetwork) {
    Device::SetNetworkReachability(Reachability::Offline);
    Popups().Show<NoInternetPopup>();
    // Opened second, so the case also shows that "TryAgain" can be pressed with another popup
    // about, and that only its own popup leaves in the end.
    Popups().Show<SettingsPopup>();
    Press("TryAgain");
    GetHand().Wait(0.5s);
    EXPECT_TRUE(Popups().IsVisible<NoInternetPopup>());

    Device::SetNetworkReachability(Reachability::LocalNetwork);
    Press("TryAgain");
    GetHand().Wait(0.5s);
    EXPECT_THAT(Shown(), ElementsAre("SettingsPopup"));
}

TEST_F(PopupTest, TheQueueShowsOneAtATimeWhateverElseOpensOrFails) {
    Queue("Popups/SettingsPopup", "ToEnd");
    Queue("Popups/LoadingPopup", "ToEnd");
    // Goes ahead of the settings popup that is already showing, which steps back and waits. The
    // order is now transition, settings, loading.
    Queue("Popups/TransitionPopup", "ToFirst");
    EXPECT_THAT(Shown(), ElementsAre("TransitionPopup"));

    // The same class waits in the queue, but showing and hiding it directly must neither move the
    // queue on nor use up its entry.
    Popups().Show<LoadingPopup>();
    Popups().Hide<LoadingPopup>();
    GetHand().Wait(0.5s);
    EXPECT_THAT(Shown(), ElementsAre("TransitionPopup"));

    CloseQueued();
    EXPECT_THAT(Shown(), ElementsAre("SettingsPopup"));
    // An entry without a template takes the place of the settings popup and cannot be shown, so
    // the queue must pass over it to the loading popup instead of stopping there.
    Queue(nullptr, "OverrideFirst");
    EXPECT_THAT(Shown(), ElementsAre("LoadingPopup"));
    CloseQueued();
    EXPECT_THAT(Shown(), IsEmpty());
}

}  // namespace
}  // namespace App
