/*
 * Plays the nail and bunion levels with a simulated hand and checks what a player would notice:
 * where tools and nails end up, how meshes bend and which hints show. A test enters a level given
 * as JSON steps, then steers the tool onto a nail until it locks, or presses and drags on the
 * screen. The checks read disease progress, node positions, blend shape weights and slide hints
 * from the scene. The helpers look the tool up there on each call, so a level must be entered
 * first, and a loop over several levels launches the app anew for each.
 */
#include <map>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "game/content/diseases/nails/mesh_bender.h"
#include "game/content/diseases/nails/nail_diseases.h"
#include "game/content/tools/foot/bunion_corrector_tool.h"
#include "game/content/tools/nails/devil_nail_tool.h"
#include "game/levels/game_service.h"
#include "game/levels/hints/hand_tutorials.h"
#include "tests/play/game_fixture.h"

namespace App {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatNear;
using ::testing::Pointwise;

class NailTools : public GameTest {
protected:
    void Enter(std::string_view steps, std::string_view organ = "data/nails/toes") {
        DefineLevel(steps, organ);
        EnterLevel();
        GetHand().Wait(0.5s);
    }
    template <class T = ToolHandlerBase>
    static const T& Tool() {
        // Dereferenced without a check, so a tool of the asked type must be in the scene. A
        // reference kept by a test is good only while that tool lives.
        return *Scenes::FindFirst<T>();
    }
    Treatment Eyes() { return {GetHand(), Tool()}; }
    // Steers the tool's movement base at the nearest ailment until the tool reports a lock. The
    // target is looked up again on each pass, as the nearest one can change on the way. After 600
    // passes without a lock the handle comes back empty, so callers assert on it before use.
    Handle<DiseaseHandler> LockNearest() {
        for (int frame = 0; frame < 600 && !Tool().LockedDisease(); ++frame) {
            Eyes().SteerToward(Tool().MovementBase(), Eyes().NearestAilment()->GetNode().Position());
        }
        return Tool().LockedDisease();
    }
    /// The one slide hint a moment after a lock, which must start on the held `nail` as the screen shows it.
    SlideHandTutorial* SlideFrom(const DiseaseHandler& nail) {
        GetHand().Wait(0.1s);
        // Taken through the screen into canvas units, the space in which the hint gives its own
        // position.
        const Vec2 seen = Canvas::FromScreen(Treatment::ScreenPoint(nail.GetNode().Position()));
        const auto hints = Scenes::FindAll<SlideHandTutorial>();
        if (hints.size() != 1) {
            // A fatal assertion needs a function that returns void, so the failure is recorded by
            // hand and callers assert on the null.
            ADD_FAILURE() << hints.size() << " slide hints";
            return nullptr;
        }
        // A hint in the wrong place fails the test but is still returned, so the caller's checks
        // on its direction run too.
        EXPECT_LT(glm::length(hints[0]->AppearPosition() - seen), 20) << "from the nail";
        return hints[0];
    }
    static MeshRenderer& MeshOf(const Component& owner) {
        return *owner.GetNode().GetComponentInChildren<MeshRenderer>();
    }
    // One weight per blend shape, in the mesh's own order, so that a whole pose can be compared in
    // one check.
    static std::vector<float> Weights(const MeshRenderer& mesh) {
        std::vector<float> weights;
        for (int shape = 0; shape < mesh.BlendShapeCount(); ++shape) weights.push_back(mesh.BlendShapeWeight(shape));
        return weights;
    }
};

TEST_F(NailTools, TheBenderSwingsThePointAboutTheRootByHalfTheAngle) {
    Enter(R"([{"disease": "data/nails/ingrown", "spawnIndices": [5]}])");
    MeshBender& bender = *Scenes::FindFirst<MeshBender>();
    // Bends the mesh and gives the tip in the bender's local space, where the place and turn of
    // the nail on the toe drop out.
    const auto pointAt = [&](float angle) {
        bender.BendMesh(angle, 0);
        return bender.GetNode().InverseTransformPoint(bender.GetTopVertexPos());
    };
    const Vec3 straight = pointAt(0);
    const Bounds bounds = MeshOf(bender).CurrentMesh().LocalBounds();
    const float length = bounds.max.z - bounds.min.z;
    EXPECT_NEAR(straight.z, bounds.max.z, 1e-4f);

    // An angle of -180 turns the tip by 90 degrees about the root at the low z end. With a length
    // of 2 the tip starts at z = 1 and the root lies at z = -1, so the tip ends at (0, 2, -1).
    EXPECT_LT(glm::distance(pointAt(-180), Vec3(0, length, -length / 2)), 0.02f);
    // Asked for after the bend of -180, so a bend that added to the one before would show here.
    EXPECT_LT(glm::distance(pointAt(0), straight), 1e-4f) << "every bend starts from the straight mesh";
}

TEST_F(NailTools, TweezersCarryOneNailUntilTheFingerLifts) {
    // Two nails, so that one is left to tempt the tweezers while they carry the other.
    Enter(R"([{"disease": "data/nails/ingrown", "spawnIndices": [7, 6]}])");
    const auto nail = LockNearest();
    ASSERT_TRUE(nail);
    GetHand().Drag({0, 560});
    ASSERT_TRUE(Tool<DevilNailTool>().IsCarrying());

    // Brings the loaded tweezers to the remaining nail with the finger still down. They must not
    // lock onto it, and the carried nail must outlast the wait.
    Eyes().SteerTo(Tool().MovementBase(), Eyes().NearestAilment()->GetNode().Position());
    GetHand().Wait(2.5s);
    EXPECT_FALSE(Tool().LockedDisease());
    ASSERT_TRUE(nail);

    GetHand().Lift();
    // The lift takes the nail out from under the tool's node at once, while the nail itself still
    // exists.
    EXPECT_FALSE(nail->GetNode().IsWithin(Tool().GetNode()));
    GetHand().Wait(2.1s);
    // The handle goes empty once the nail is destroyed, which has to happen within 2.1 seconds of
    // the lift.
    EXPECT_FALSE(nail);
}

TEST_F(NailTools, TheLastNailLeavesWithTheTweezersIfTheFingerStaysDown) {
    Enter(
        R"([{"disease": "data/nails/ingrown", "spawnIndices": [7]}, {"disease": "data/nails/long", "spawnIndices": [0]}])");
    const auto nail = LockNearest();
    ASSERT_TRUE(nail);
    // Stops as soon as the nail is complete and never lifts the finger. The limit of 600 keeps a
    // pull that fails from looping for ever.
    for (int frame = 0; frame < 600 && !nail->IsCompleted(); ++frame) GetHand().Move({0, Hand::kSpeed});
    GetHand().Wait(1.2s);
    EXPECT_FALSE(nail);
    // Plays on from here, since a step of another disease still follows and has to be reachable
    // after this ending.
    EXPECT_TRUE(player->PlayLevel()) << Report();
}

TEST_F(NailTools, TheTweezersHoldTheTipWhereThePullHasJustBentIt) {
    Enter(R"([{"disease": "data/nails/ingrown", "spawnIndices": [7]}])");
    // The step opens with its nails pulsing, which would move the tip after the tweezers have taken hold of it.
    GetHand().Wait(2s);
    const auto nail = LockNearest();
    ASSERT_TRUE(nail);
    GetHand().Wait(0.3s);
    // A short pull, against the 560 that takes a nail right out elsewhere. The nail must be caught
    // partly bent, and the two asserts on progress make sure of that before the grip is measured.
    GetHand().Drag({0, 150});
    // A cast to a reference throws if the nail is of another type, so no null check follows.
    const auto& devilNail = dynamic_cast<const DevilNail&>(*nail);
    ASSERT_GT(devilNail.CurrentProgress(), 0);
    ASSERT_LT(devilNail.CurrentProgress(), 1);
    const Node& tweezers = *Tool().GetNode().FindDescendant("Tweezers");
    EXPECT_LT(glm::distance(tweezers.Position(), devilNail.GetCatchPos()), 1e-4f);
}

TEST_F(NailTools, APauseDuringTheCatchHoldsTheTweezers) {
    Enter(R"([{"disease": "data/nails/ingrown", "spawnIndices": [7]}])");
    const auto nail = LockNearest();
    ASSERT_TRUE(nail);
    // Paused straight after the lock, before any pull. Both the wait and the upward drag then run
    // under the pause, and progress must stay at exactly 0.
    Service<GameService>().PauseGame();
    GetHand().Wait(0.5s);
    GetHand().Drag({0, 300});
    EXPECT_EQ(nail->CurrentProgress(), 0);
}

TEST_F(NailTools, ALooseNailNeverSinksBackAndHandsOverToTheCut) {
    Enter(R"([{"disease": "data/nails/loose", "spawnIndices": [0, 2]}, {"disease": "data/nails/lifted"}])");
    const auto& diseases = Service<DiseaseService>();
    const auto lifted = diseases.GetDiseases(&Assets::Load<DiseaseData>("data/nails/lifted"));
    // The ailments of the second step exist from the start, though the counterpart below stays
    // inactive until its loose nail is done.
    ASSERT_EQ(lifted.size(), 2u);
    const Handle<DiseaseHandler> loose = Eyes().Ailments().front();
    auto& counterpart = dynamic_cast<ManicureCutSubObject&>(*lifted.front());
    EXPECT_FALSE(counterpart.GetNode().IsActiveSelf());

    const auto saturation = [](const Component& nail) { return ColorHSV(MeshOf(nail).OwnMaterial().BaseColor()).s; };
    // Read before any progress, because the later check is relative to the colour of the untouched
    // nail.
    const float whole = saturation(*loose);
    loose->SetProgress(0.6f);
    // A lower value after a higher one. The shape must stay at 60, which is 0.6 of 100, and not
    // fall to 40.
    loose->SetProgress(0.4f);
    EXPECT_NEAR(MeshOf(*loose).BlendShapeWeight(0), 60, 0.01f);
    EXPECT_NEAR(saturation(*loose), 0.46f * whole, 0.01f);

    // Copied now, since the nail is destroyed on completion and its node can't be asked
    // afterwards.
    const Vec3 place = loose->GetNode().Position();
    loose->SetProgress(1);
    GetHand().Wait();
    EXPECT_FALSE(loose);
    ASSERT_TRUE(counterpart.GetNode().IsActiveSelf());
    EXPECT_LT(glm::distance(counterpart.GetNode().Position(), place), 1e-4f);

    // The jump at the end leaves the shapes of the stages between as they were.
    for (const auto& [progress, weights] : {std::pair<float, std::vector<float>>{0.1f, {50, 0, 0, 0, 0}},
                                            {0.3f, {50, 50, 0, 0, 0}},
                                            {1.f, {50, 50, 0, 0, 100}}}) {
        // The rows run in rising order on one mesh, so each starts from the shapes the last one
        // left. From 0.3 to 1 the fifth shape goes to 100, while the third and fourth stay at 0.
        counterpart.BendMesh(progress);
        // Pointwise also compares lengths, so the mesh must have exactly five blend shapes.
        EXPECT_THAT(Weights(MeshOf(counterpart)), Pointwise(FloatNear(0.01f), weights)) << progress;
    }
}

TEST_F(NailTools, TheClippersHintLeadsTheJawsToTheNearestNailLeftWheneverTheFingerIsUp) {
    Enter(R"([{"disease": "data/nails/long", "spawnIndices": [0, 1, 2, 3, 4]}])", "data/nails/fingers");
    GetHand().Wait(2s);
    const auto seen = [](const Node& node) { return Canvas::FromScreen(Treatment::ScreenPoint(node.Position())); };
    const auto shown = [&] {
        const auto hints = Scenes::FindAll<SlideHandTutorial>();
        EXPECT_FALSE(Scenes::FindFirst<EightSlideHandTutorial>());
        // Null for no hint as well as for several, so a test that gets a pointer knows it is the
        // single one.
        return hints.size() == 1 ? hints[0] : nullptr;
    };
    SlideHandTutorial* hint = shown();
    ASSERT_TRUE(hint);
    const auto nail = Eyes().NearestAilment();
    EXPECT_LT(glm::length(hint->AppearPosition() - seen(Tool().MovementBase())), 40) << "from the jaws";
    // The hint must end at the nail that is nearest to the tool, the same one the loop further
    // down goes on to cut.
    EXPECT_LT(glm::length(hint->To() - seen(nail->GetNode())), 20) << "to the nail's cutting point";

    // A drag that misses every nail hides it under the finger, and the lift brings it back.
    GetHand().Press();
    GetHand().Drag({0, 30});
    EXPECT_FALSE(shown());
    GetHand().Lift();
    GetHand().Wait(0.5s);
    EXPECT_TRUE(shown());

    while (!Treatment::IsCured(nail)) Eyes().SteerToward(Tool().MovementBase(), nail->GetNode().Position());
    GetHand().Lift();
    GetHand().Wait(0.5s);
    // Fetched again, as the pointer from before the cut may belong to a hint that has since been
    // replaced.
    hint = shown();
    ASSERT_TRUE(hint);
    EXPECT_LT(glm::length(hint->To() - seen(Eyes().NearestAilment()->GetNode())), 20) << "on to the next nail";
}

TEST_F(NailTools, TheClippersJawsComeWellOntoEveryNailOnBothHands) {
    for (const char* organ : {"data/nails/toes", "data/nails/fingers"}) {
        for (const int spawn : {0, 1, 2, 3, 4}) {
            SCOPED_TRACE(std::string(organ) + " " + std::to_string(spawn));
            Launch();
            Enter(R"([{"disease": "data/nails/long", "spawnIndices": [)" + std::to_string(spawn) + "]}]", organ);
            const auto nail = Eyes().NearestAilment();
            // A copy of the place, needed after the cut when the nail may no longer be there to
            // ask.
            const Vec3 place = nail->GetNode().Position();
            // The level ends with the cut, and the tool goes with it.
            const Handle<const Node> jaws = &Tool().MovementBase();
            // On towards where the nail was after it gives, so that only the limits stop the jaws short of it.
            float nearest = kInfinity;
            // The handle turns empty when the tool goes, which ends the loop before its limit of
            // 240.
            for (int frame = 0; frame < 240 && jaws; ++frame) {
                Eyes().SteerToward(*jaws, place);
                // Asked again here because the steering just above can finish the level and take
                // the jaws with it.
                if (jaws) nearest = std::min(nearest, glm::distance(jaws->Position(), place));
            }
            EXPECT_TRUE(Treatment::IsCured(nail));
            // Half of 0.12 is 0.06. If no distance was ever measured, the starting infinity fails
            // this check as well.
            EXPECT_LT(nearest, 0.06f) << "the jaws cut within 0.12, and a person's aim is no better than half that";
            GetHand().Lift();
        }
    }
}

TEST_F(NailTools, TheScissorsCutOnlyLeftwardAndStayAtTheNail) {
    Enter(R"([{"disease": "data/nails/lifted", "spawnIndices": [2]}])");
    const auto nail = LockNearest();
    ASSERT_TRUE(nail);
    GetHand().Drag({-40, 0});
    const float progress = nail->CurrentProgress();
    const Node& head = *Tool().GetNode().FindDescendant("Head");
    // Copied, because `head` is a reference and its position would follow the scissors.
    const Vec3 place = head.Position();
    EXPECT_GT(progress, 0.4f);

    // To the right and up at once. Progress has to stay exactly equal, and the head within a
    // thousandth of where the cut left it.
    GetHand().Drag({200, 200});
    EXPECT_EQ(nail->CurrentProgress(), progress);
    EXPECT_LT(glm::distance(head.Position(), place), 1e-3f);
}

TEST_F(NailTools, TheTweezersHintShowsThePullUpFromEveryNailTheyTakeAfterTheFirst) {
    Enter(R"([{"disease": "data/nails/ingrown", "spawnIndices": [7, 6]}])");
    ASSERT_TRUE(LockNearest());
    GetHand().Drag({0, 560});
    // Lets the first nail go, so that the tweezers are free to lock onto the second.
    GetHand().Lift();
    GetHand().Wait(2.5s);
    const auto nail = LockNearest();
    ASSERT_TRUE(nail);
    auto* hint = SlideFrom(*nail);
    ASSERT_TRUE(hint);
    // Canvas y grows upward, so the end of the slide lies at least 150 units above its start.
    EXPECT_GT(hint->To().y, hint->AppearPosition().y + 150) << "upward";
    GetHand().Lift();
}

TEST_F(NailTools, TheScissorsHintShowsTheLeftwardStrokeFromTheNailTheyHaveTaken) {
    // The leftmost nail and one on the right, far from the screen's middle row.
    for (const int spawn : {0, 3}) {
        SCOPED_TRACE(spawn);
        const std::string step =
            R"([{"disease": "data/nails/lifted", "spawnIndices": [)" + std::to_string(spawn) + "]}]";
        Launch();
        Enter(step, "data/nails/fingers");
        const auto nail = LockNearest();
        ASSERT_TRUE(nail);
        auto* hint = SlideFrom(*nail);
        ASSERT_TRUE(hint);
        const Vec2 from = hint->AppearPosition();
        const Vec2 to = hint->To();
        EXPECT_LT(to.x, from.x - 150) << "leftward";
        // The stroke has to be level. A hint that aimed at some fixed point on the screen would
        // slope from a nail far from the middle row.
        EXPECT_LT(std::abs(to.y - from.y), 1);
        GetHand().Lift();
    }
}

TEST_F(NailTools, OnATurnedBaseOnlyASidewaysDragMovesTheScissors) {
    Enter(R"([{"disease": "data/nails/lifted", "spawnIndices": [2]}])");
    const auto nail = LockNearest();
    ASSERT_TRUE(nail);
    Node& base = Tool().MovementBase();
    // With the base turned by 30 degrees, an upward drag of 300 has a part of 150 along the base's
    // own sideways axis. Scissors that measured along that axis would move, so the drag must be
    // judged on the screen.
    base.SetEulerAngles({0, 0, 30});
    const Vec3 place = base.Position();
    // The lock alone gives progress of twice the distance from base to nail: at a distance of 0.05
    // that is 0.1.
    const float reached = 2 * glm::distance(place, nail->GetNode().Position());
    GetHand().Drag({0, 300});
    EXPECT_NEAR(nail->CurrentProgress(), reached, 1e-4f) << "only the lock counts";
    EXPECT_LT(glm::distance(base.Position(), place), 1e-4f);

    GetHand().Drag({-100, 0});
    EXPECT_GT(nail->CurrentProgress(), 0.2f);
}

TEST_F(NailTools, OneDragMovesTheSplintAsFarAtEitherFrameRate) {
    std::map<int, float> moved;
    for (const int fps : {30, 60}) {
        Launch({}, {.fps = fps});
        Enter(R"([{"disease": "data/bunion/bunion", "spawnIndices": [0]}])", "data/bunion/foot");
        const Node& base = Tool<BunionCorrectorTool>().MovementBase();
        GetHand().Press(Hand::Center());
        GetHand().Wait(0.3s);
        // Read after the press has settled, so any movement caused by the press itself isn't
        // counted as part of the drag.
        const float before = base.Position().z;
        GetHand().Drag({40, 0});
        moved[fps] = std::abs(base.Position().z - before);
        GetHand().Lift();
    }
    // Two splints that stood still would agree perfectly, so some movement is required first.
    ASSERT_GT(moved[60], 0.01f);
    // A tenth of the distance at 60 fps is allowed: for 0.5 there, the run at 30 fps must give
    // 0.45 to 0.55.
    EXPECT_NEAR(moved[30], moved[60], 0.1f * moved[60]);
}

TEST_F(NailTools, TheSplintGoesThroughItsPhasesEvenWhilePaused) {
    Enter(R"([{"disease": "data/bunion/bunion", "spawnIndices": [0]}])", "data/bunion/foot");
    const auto& tool = Tool<BunionCorrectorTool>();
    const auto bunion = Eyes().NearestAilment();
    const auto bandage = [&](const char* name) {
        return Weights(tool.GetNode().FindDescendant(name)->Require<MeshRenderer>());
    };
    Hand& hand = GetHand();
    // Centres the stroke on the screen: a way of 400 to the right runs from 200 left of the centre
    // to 200 right of it.
    const auto swipe = [&](Vec2 way) {
        hand.Press(Hand::Center() - way / 2.f);
        hand.Drag(way);
        hand.Lift();
    };

    const Vec3 start = tool.GetNode().Position();
    swipe({100, 0});
    hand.Wait(0.3s);
    EXPECT_LT(glm::distance(tool.GetNode().Position(), start), 1e-3f) << "let go too early, it flies back";

    Service<GameService>().PauseGame();
    swipe({400, 0});
    ASSERT_EQ(tool.CurrentStep(), BunionSteps::Bandages);
    EXPECT_THAT(bandage("InstepBandage"), ElementsAre(100, 100, 100));
    swipe({-300, 0});
    swipe({-300, 0});
    // Weights fall from the last shape to the first. Here the last is down to 0, the middle one is
    // about halfway and the first is untouched.
    EXPECT_THAT(bandage("InstepBandage"), ElementsAre(100, FloatNear(50, 3), 0));
    EXPECT_THAT(bandage("ToeBandage"), ElementsAre(FloatNear(50, 3), 0, 0));
    swipe({-350, 0});
    swipe({-350, 0});
    ASSERT_EQ(tool.CurrentStep(), BunionSteps::Locking);

    // A swipe down must leave progress at exactly 0, so that the gain after the swipe up is due to
    // that swipe alone.
    swipe({0, -300});
    EXPECT_EQ(bunion->CurrentProgress(), 0);
    swipe({0, 300});
    EXPECT_NEAR(bunion->CurrentProgress(), 0.275f, 0.01f);
    const auto& foot = Service<OrganHandler>().GetNode().FindDescendant("Body")->Require<MeshRenderer>();
    EXPECT_LT(foot.BlendShapeWeight(0), 80);
}

// A still of the hint tells which way it goes: the hand is whole where the gesture starts and fades only where it ends.
TEST_F(NailTools, TheSplintsHintFadesOnlyWhereItsGestureEnds) {
    Enter(R"([{"disease": "data/bunion/bunion", "spawnIndices": [0]}])", "data/bunion/foot");
    const auto* hint = Scenes::FindFirst<SlideHandTutorial>();
    ASSERT_TRUE(hint);
    const Vec2 way = hint->To() - hint->AppearPositions().front();
    int fadedAtStart = 0, fadedAtEnd = 0;
    for (int frame = 0; frame < 150; ++frame) {
        GetHand().Wait();
        // How far the hand is along the gesture, as a share of it: 0 at the start and 1 at the
        // end. An offset of (200, 0) on a way of (400, 0) gives 80000 / 160000 = 0.5.
        const float along = glm::dot(hint->HandOffset(), way) / glm::dot(way, way);
        const bool isFading = hint->HandAlpha() > 0.05f && hint->HandAlpha() < 0.95f;
        // The condition adds 1 when true and 0 when false, so this counts frames.
        fadedAtStart += isFading && along < 0.1f;
        fadedAtEnd += isFading && along > 0.9f;
    }
    EXPECT_EQ(fadedAtStart, 0);
    // Without a fade at the end the zero above would prove nothing.
    EXPECT_GT(fadedAtEnd, 0);
}

TEST_F(NailTools, TheLastTurnOfBandageBringsTheClosingHintAtOnce) {
    Enter(R"([{"disease": "data/bunion/bunion", "spawnIndices": [0]}])", "data/bunion/foot");
    const auto& tool = Tool<BunionCorrectorTool>();
    // True once all the weights of both bandages have reached 0.
    const auto isUnwound = [&] {
        return std::ranges::all_of(std::array{"InstepBandage", "ToeBandage"}, [&](const char* name) {
            const auto weights = Weights(tool.GetNode().FindDescendant(name)->Require<MeshRenderer>());
            return std::ranges::all_of(weights, [](float weight) { return weight <= 0; });
        });
    };
    Hand& hand = GetHand();
    hand.Press(Hand::Center());
    hand.Drag({300, 0});
    hand.Lift();
    ASSERT_EQ(tool.CurrentStep(), BunionSteps::Bandages);

    // Strokes to the left, of which the last ends as the last turn comes off.
    while (!isUnwound()) {
        hand.Press(Hand::Center() + Vec2(200, 0) * Hand::Scale());
        // Ends the stroke in the very pass in which the last turn comes off. If 60 passes weren't
        // enough, the outer loop lifts the finger and begins another stroke.
        for (int frame = 0; frame < 60 && !isUnwound(); ++frame) hand.Move({-400, 0});
        hand.Lift();
    }
    // Checked right after the lift with no wait between, since the phase must change at once.
    EXPECT_EQ(tool.CurrentStep(), BunionSteps::Locking);
    hand.Wait(0.6s);
    const auto hints = Scenes::FindAll<SlideHandTutorial>();
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_GT(hints[0]->To().y, hints[0]->AppearPosition().y + 150) << "upwards, in canvas units";
}

}  // namespace
}  // namespace App
