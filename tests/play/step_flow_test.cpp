/*
 * Plays short levels and checks which progress signals follow a cure, in what order and at what
 * game time. A test first sets up assets and tolerated messages, then calls Enter, which enters
 * the level before it subscribes the recorders. Ailments are cured directly, without tools, and
 * the hand's waits let game time run so that the signals can come. The recorded pairs or the state
 * of the services are then compared with what is expected.
 */
#include "engine/input/input.h"
#include "game/core/scenes/scene_service.h"
#include "game/core/signals.h"
#include "game/levels/data/mini_game_data.h"
#include "game/levels/game_service.h"
#include "game/levels/order/level_service.h"
#include "tests/play/game_fixture.h"

namespace App {
namespace {

using testing::ElementsAre;
using testing::FloatNear;
using testing::Pair;

constexpr std::string_view kTwoSteps = R"([{"disease": "data/skin/blister", "spawnIndices": [0, 4]},
                                           {"disease": "data/skin/worm", "spawnIndices": [1]}])";

class StepFlow : public GameTest {
protected:
    /// Enters the level, and from then on records its signals with their times.
    void Enter(std::string_view steps) {
        DefineLevel(steps);
        EnterLevel();
        // Times count from here, after the level is entered, so the first step's start is in no
        // expected list.
        start_ = Time::Now();
        Record<MiniGameStepStarted>("started");
        Record<OnStepCompletedSignal>("completed");
        Record<MiniGameCompleted>("won");
    }
    static void CureAll(const std::string& kind) {
        // The closest ailment is looked up anew on each pass, so the loop ends only if a cured one
        // is no longer found.
        const auto& data = Assets::Load<DiseaseData>("data/skin/" + kind);
        while (auto* ailment = Service<DiseaseService>().GetClosestDisease(&data, {})) ailment->SetProgress(1);
    }
    static auto At(const char* what, float seconds) { return Pair(what, FloatNear(seconds, 0.12f)); }

    std::vector<std::pair<std::string, float>> events;

private:
    template <class Signal>
    void Record(const char* what) {
        Service<SignalBus>().Subscribe<Signal>(
            &listener_, [this, what](const Signal&) { events.emplace_back(what, Time::Now() - start_); });
    }

    Object listener_;
    float start_ = 0;
};

TEST_F(StepFlow, CountsAilmentsCuredAheadOfTheirStep) {
    Enter(kTwoSteps);
    CureAll("worm");
    GetHand().Wait(1s);
    CureAll("blister");
    GetHand().Wait(6s);

    // The blisters are cured at 1 s and their step completes 0.5 s later. The worm was cured at 0
    // s, before its step started at 2.5 s, yet it counts: that step completes at 3 s without
    // another cure.
    EXPECT_THAT(events, ElementsAre(At("completed", 1.5), At("started", 2.5), At("completed", 3), At("won", 5)));
    EXPECT_TRUE(Service<GameService>().IsGameWon());
}

TEST_F(StepFlow, CompletesAStepOnceAndWinsOnceHoweverOftenItIsTold) {
    Enter(R"([{"disease": "data/skin/blister", "spawnIndices": [0]}])");
    CureAll("blister");
    // Thirty rounds of 0.2 s last 6 s, so the signal still comes after the step has completed and
    // the level is won.
    for (int time = 0; time < 30; ++time) {
        Service<SignalBus>().Fire<CompleteStepSignal>();
        GetHand().Wait(0.2s);
    }
    EXPECT_THAT(events, ElementsAre(At("completed", 0.5), At("won", 2.5)));
    EXPECT_EQ(Service<LevelService>().CurrentLevelNumber(), 1);
}

TEST_F(StepFlow, IgnoresTheSkipKeysOutsideDevelopment) {
    Enter(kTwoSteps);
    for (const char key : {'s', 'w'}) Input::InjectKey(Key{key}, true);
    GetHand().Wait(3s);
    EXPECT_THAT(events, testing::IsEmpty());
}

TEST_F(StepFlow, StartsAfreshAfterARetryInMidStep) {
    Enter(kTwoSteps);
    const MiniGameStep& step = Service<LevelService>().CurrentLevel()->MiniGameSteps().front();
    Service<DiseaseService>().GetClosestDisease(step.Disease(), {})->SetProgress(1);

    // The handle turns false once its object is gone, so the loop below waits for the old level to
    // be torn down before its subscriptions are checked.
    const Handle<ToolService> abandoned = Scenes::FindFirst<ToolService>();
    Service<SceneService>().LoadMetaScene(true);
    while (abandoned) GetHand().Wait();
    EXPECT_FALSE(step.OnProgressChanged.HasSubscribers());

    ASSERT_TRUE(player->Advance()) << Report();
    EXPECT_EQ(step.GetProgress().cured, 0);
    EXPECT_EQ(step.GetProgress().created, 2);
    EXPECT_TRUE(player->PlayLevel()) << Report();
}

TEST_F(StepFlow, SkipsWhatCannotBeSpawned) {
    Redefine("data/skin/worm", {{"templates", {"templates/nowhere"}}});
    player->Tolerate("no spawn point 99");
    player->Tolerate("templates/nowhere");
    Enter(R"([{"disease": "data/skin/blister", "spawnIndices": [99, 4]},
              {"disease": "data/skin/worm", "spawnIndices": [1]}])");
    // Index 99 yields nothing, which leaves the blister at index 4. PlayLevel must then get past
    // the worm step too, though its template cannot be found.
    EXPECT_EQ(Scenes::FindAll<DiseaseHandler>().size(), 1);
    EXPECT_TRUE(player->PlayLevel()) << Report();
}

TEST_F(StepFlow, WinsALevelWithoutSteps) {
    player->Tolerate("has no steps");
    Enter("[]");
    GetHand().Wait(3s);
    // The win comes 2 s after entry, the same delay as after a last completed step.
    EXPECT_THAT(events, ElementsAre(At("won", 2)));
}

}  // namespace
}  // namespace App
