#pragma once

#include <gmock/gmock.h>

#include <sstream>

#include "app/application.h"
#include "app/playtest/playtest.h"
#include "engine/base/files.h"
#include "engine/base/json.h"
#include "engine/scene/scene.h"
#include "game/levels/diseases/disease_service.h"
#include "game/levels/hints/hand_tutorials.h"
#include "game/levels/tools/tool_service.h"

namespace App {

/// A test of the real game on the shipped content, which it may change before it enters a level.
class GameTest : public ::testing::Test {
protected:
    GameTest() { Launch(); }

    /// Quits, if need be, and sets the application up again on the same save, with options that `adjust` may change.
    void Launch(const std::function<void(Options&)>& adjust = {}, Player::Options playerOptions = {}) {
        player.reset();
        application.reset();
        Options options = PlaytestStart(DataDir());
        if (adjust) adjust(options);
        player.emplace(application.emplace(options), std::move(playerOptions), report_);
    }
    /// Makes a level with these steps, on this organ, the only one.
    static void DefineLevel(std::string_view steps, std::string_view organ = "data/skin/arm") {
        const std::string level = "data/levels/face_first_spots";
        Redefine(level, {{"parentScene", organ}, {"miniGameSteps", ParseJson(steps).value()}});
        PrepareLevelSet(level);
    }
    /// Starts the game and taps on until a level is being played.
    void EnterLevel() {
        application->Start();
        if (!player->Advance()) throw std::runtime_error(Report());
    }

    /// Touches at `point` and lets go as a player who then waits does; the slide hint that has come back after `idle`,
    /// if any. No slide may show in the first second after the lift.
    const SlideHandTutorial* SlideAfterAnIdle(Vec2 point, Seconds idle) {
        GetHand().Press(point);
        GetHand().Wait(0.3s);
        GetHand().Lift();
        GetHand().Wait(1s);
        EXPECT_FALSE(Scenes::FindFirst<SlideHandTutorial>()) << "not while the player acts";
        GetHand().Wait(idle);
        return Scenes::FindFirst<SlideHandTutorial>();
    }

    /// Cures every ailment of `disease` under a finger that comes down first and stays, as a step ends under a player
    /// who goes on rubbing.
    void CureUnderAHeldFinger(std::string_view disease) {
        GetHand().Press();
        const auto& kind = Assets::Load<DiseaseData>(std::string(disease));
        while (auto* ailment = Service<DiseaseService>().GetClosestDisease(&kind, {})) ailment->SetProgress(1);
    }
    /// The figure eight that shows now stays until the finger lifts and comes down again, and then goes.
    void ExpectTheEightToGoOnlyWithANewPress() {
        EXPECT_TRUE(Scenes::FindFirst<EightSlideHandTutorial>());
        GetHand().Lift();
        GetHand().Wait(0.2s);
        GetHand().Press();
        GetHand().Wait(0.5s);
        EXPECT_FALSE(Scenes::FindFirst<EightSlideHandTutorial>());
    }

    /// A service as the running level sees it.
    template <class T>
    static T& Service() {
        return Scenes::FindFirst<ToolService>()->GetNode().GetContainer().Resolve<T>();
    }
    const std::filesystem::path& DataDir() const { return dataDir_.Path(); }
    Hand& GetHand() { return player->GetHand(); }
    std::string Report() const { return report_.str(); }

private:
    TemporaryFolder dataDir_;
    std::ostringstream report_;

protected:
    std::optional<Application> application;
    std::optional<Player> player;
};

}  // namespace App
