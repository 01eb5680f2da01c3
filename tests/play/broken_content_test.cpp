/*
 * Spoils one content document at a time, waits for the dialog that the failed load brings up,
 * mends the document and answers Retry. Damage has to come before the game loads the document, and
 * it remembers only one, so RetryOnceMended must follow before the next Damage. One test meets the
 * failure while a level starts, the other when a button opens a popup.
 */
#include "app/playtest/way_through.h"
#include "engine/ui/alert_dialog.h"
#include "game/core/popups/popups.h"
#include "game/levels/diseases/disease_handler.h"
#include "tests/play/game_fixture.h"

namespace App {
namespace {

/// A file of the game's content that cannot be read brings up the load-failure dialog, whose Retry reads it again.
class BrokenContent : public GameTest {
protected:
    BrokenContent() { player->Tolerate(""); }

    /// Spoils the document, and keeps what it held.
    void Damage(const std::string& path) {
        // The old text has to be taken before Define replaces the document.
        kept_ = {path, DumpJson(*Assets::Document(path))};
        // The replacement is valid JSON, so the failure comes from the template it names and not
        // from parsing.
        Assets::Define(path, R"({"template": "templates/lost"})");
    }
    /// Waits for the dialog, mends the document and answers Retry. False when no dialog came.
    bool RetryOnceMended() {
        if (!player->Attempt([this] { player->GoOnUntil([] { return Question() != nullptr; }); })) return false;
        // Mended before the tap, because Retry reads the document again.
        Assets::Define(kept_.first, kept_.second);
        GetHand().Wait(0.5s);
        GetHand().Tap(Question()->Buttons().front()->TapPoint().value());
        GetHand().Wait(0.5s);
        EXPECT_FALSE(Question()) << "Retry read the mended file";
        return true;
    }

private:
    // Searches anew on each call, so no pointer to a closed dialog is kept.
    static const AlertDialog* Question() {
        const auto dialogs = Scenes::FindAll<AlertDialog>();
        const auto found = std::ranges::find(dialogs, "Oh no!", &AlertDialog::Title);
        return found == dialogs.end() ? nullptr : *found;
    }

    std::pair<std::string, std::string> kept_;
};

TEST_F(BrokenContent, InALevelAsksToRetryAndThenPlaysTheStepWithItsToolAndItsAilments) {
    for (const char* path : {"templates/skin/pimple_tool", "templates/skin/pimple"}) {
        // Each path gets a run of its own, so that it is damaged before the level starts.
        Launch();
        player->Tolerate("");
        DefineLevel(R"([{"disease": "data/skin/pimple", "spawnIndices": [0, 3, 2]}])");
        Damage(path);
        application->Start();
        ASSERT_TRUE(RetryOnceMended()) << path << Report();
        ASSERT_TRUE(player->Advance()) << path << Report();
        GetHand().Wait(1s);
        EXPECT_TRUE(Service<ToolService>().CurrentTool()) << path;
        // One ailment for each of the three spawn indices 0, 3 and 2.
        EXPECT_EQ(Scenes::FindAll<DiseaseHandler>().size(), 3u) << path;
        EXPECT_TRUE(player->PlayLevel()) << path << Report();
    }
}

TEST_F(BrokenContent, BehindAButtonAsksToRetryAndThenShowsThePopup) {
    EnterLevel();
    Damage("Popups/SettingsPopup");
    // The button may not be there yet, and calling value() on an empty result would throw.
    player->GoOnUntil([] { return FindButton("settings").has_value(); });
    GetHand().Tap(FindButton("settings").value());
    ASSERT_TRUE(RetryOnceMended()) << Report();
    GetHand().Wait(1s);
    const auto* popup = Scenes::FindFirst<SettingsPopup>();
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->IsVisible());
}

}  // namespace
}  // namespace App
