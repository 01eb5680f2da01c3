/*
 * Plays single treatment steps with a simulated hand and checks how the tools answer it: what they
 * cut, pull or paint, how closely they follow the finger, and what their hints show. A test mostly
 * defines a level from a JSON list of steps and an organ, enters it, steers the tool to an ailment
 * or drags freely, and then reads progress, positions or hints. Parameterised suites repeat a
 * check over tools and window sizes. Positions come in world, screen and canvas units, which have
 * to be converted before they are compared.
 */
#include "app/playtest/framing.h"
#include "engine/paint/paintable_texture.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/ui/canvas.h"
#include "game/content/diseases/foot/painted_disease.h"
#include "game/content/diseases/hair_disease.h"
#include "game/content/tools/sweep_tool.h"
#include "game/levels/game_service.h"
#include "game/levels/hints/hand_tutorials.h"
#include "tests/play/game_fixture.h"

namespace App {
namespace {

class FootTools : public GameTest {
protected:
    // The level is defined before it is entered, since the definition replaces the content that
    // the game then plays. The half second lets the scene run before a test touches it.
    void Enter(std::string_view steps, std::string_view organ = "data/foot/sole") {
        DefineLevel(steps, organ);
        EnterLevel();
        GetHand().Wait(0.5s);
    }
    // Looked up anew at each call, so after a change of step it gives the tool that is there now.
    // It needs a scene with a tool in it.
    static const ToolHandlerBase& Tool() { return *Scenes::FindFirst<ToolHandlerBase>(); }
    // Made for the moment from the hand and the present tool, so a test calls it again rather than
    // keeping it.
    Treatment Eyes() { return {GetHand(), Tool()}; }
};

TEST(SweepBands, AnEdgeBelongsToNeitherBand) {
    using Band = SweepTool::Band;
    const SweepTool::Bands bands{.cutBelow = 0.4f, .slowBelow = 0.6f};
    // With limits of 0.4 and 0.6, 0.39 cuts and 0.5 is slow, while exactly 0.4 and exactly 0.6 are
    // free. Limits and distances are the same float literals, so the edges are met exactly.
    for (const auto& [distance, band] :
         {std::pair{0.39f, Band::Cut}, {0.4f, Band::Free}, {0.5f, Band::Slow}, {0.6f, Band::Free}}) {
        EXPECT_EQ(bands.Of(distance), band) << distance;
    }
}

TEST_F(FootTools, APaintedAilmentIsWholeAndVisibleAgainInTheNextLevel) {
    Enter(R"([{"disease": "data/foot/ice", "spawnIndices": [0]}])");
    // A function rather than a reference, because the film of the next level has to be found again
    // after the advance.
    const auto film = [] { return Scenes::FindFirst<Ice>()->GetNode().GetComponentInChildren<MeshRenderer>(); };
    const auto material = film()->SharedMaterial();
    ASSERT_TRUE(player->PlayLevel()) << Report();
    GetHand().Wait(0.6s);
    ASSERT_EQ(material->GetFloat("_Alpha_Mul"), 0);

    ASSERT_TRUE(player->Advance()) << Report();
    // Both levels share one material, so the alpha of 0 that the cure left on it would carry over
    // if nothing set it back to 1.
    EXPECT_EQ(film()->SharedMaterial(), material);
    EXPECT_EQ(material->GetFloat("_Alpha_Mul"), 1);
    // The paint must be back as well: a visible film with nothing counted on it would have nothing
    // left to remove.
    EXPECT_GT(film()->GetNode().Require<ChannelCounter>().CountR(), 0);
}

TEST_F(FootTools, TheFileBitesOnlyDownwardAndOnlyIntoCallus) {
    Enter(
        R"([{"disease": "data/foot/callus", "spawnIndices": [0]}, {"disease": "data/foot/ice", "spawnIndices": [0]}])");
    const DiseaseHandler& callus = *Scenes::FindFirst<CallusDisease>();
    auto& ice = *Scenes::FindFirst<Ice>()->GetNode().GetComponentInChildren<ChannelCounter>();
    // Taken before the first stroke, as the measure that the ice has lost nothing while the file
    // works beside it.
    const int wholeIce = ice.CountR();

    // Upwards first, as y grows upwards: this long stroke must leave the progress at exactly 0, so
    // that what the next one adds comes from the pull down alone.
    GetHand().Drag({100, 260});
    GetHand().Wait(0.2s);
    EXPECT_EQ(callus.CurrentProgress(), 0);
    GetHand().Drag({0, -150});
    EXPECT_GT(callus.CurrentProgress(), 0.1f);
    EXPECT_EQ(ice.CountR(), wholeIce);
}

TEST_F(FootTools, ABrickYieldsOnlyToASteadyDownwardPull) {
    Enter(R"([{"disease": "data/foot/brick", "spawnIndices": [13, 1]}])");
    // Chosen once, before the steering, so that the progress is read from the same brick all
    // through.
    const auto brick = Eyes().NearestAilment();
    while (!Tool().LockedDisease()) Eyes().SteerToward(Tool().MovementBase(), brick->GetNode().Position());

    // The brick is gripped by now, and a pull with an upward part must still not loosen it.
    GetHand().Drag({60, 120});
    EXPECT_EQ(brick->CurrentProgress(), 0);
    GetHand().Move({0, -Hand::kFastest});
    // Five pixels out of thirty give about 0.167, however far that one frame went; the slower drag
    // after it has to bring the rest.
    EXPECT_NEAR(brick->CurrentProgress(), 5.f / 30, 0.001f) << "a jerk of one frame counts as five pixels";
    GetHand().Drag({0, -200}, 250);
    EXPECT_TRUE(Treatment::IsCured(brick));
}

/// A step on the king's sole, at a window size.
struct SoleStep {
    // Ends the name of the test, so it must be unique within its suite and hold only letters,
    // digits and underscores.
    const char* name;
    // A JSON array in the form that DefineLevel parses.
    const char* steps;
    // Width first, in pixels.
    glm::ivec2 size;
};

class OnTheSole : public FootTools, public testing::WithParamInterface<SoleStep> {
public:
    // Public, since the instantiations below use it from outside the class.
    static std::string Name(const testing::TestParamInfo<SoleStep>& info) { return info.param.name; }

protected:
    // The size is an option of the application, so it is launched again with it before the level
    // is defined and entered.
    void EnterStep(Player::Options playerOptions = {}) {
        Launch([](Options& options) { options.size = GetParam().size; }, std::move(playerOptions));
        Enter(GetParam().steps, "data/foot/sole_king");
    }
};

/// Its step is on a low spot, and it runs at the frame rate of a slow device.
class ALowPull : public OnTheSole {};

// A grip low on the heel leaves a short way down to the advert banner, and a slow device sees few frames of it, each
// of which counts for at most five pixels: one unhurried pull over that way must still be enough.
TEST_P(ALowPull, FreesItsAilmentInOnePullThatEndsAboveTheBanner) {
    EnterStep({.fps = 20});
    const auto ailment = Eyes().NearestAilment();
    while (!Tool().LockedDisease()) Eyes().SteerToward(Tool().MovementBase(), ailment->GetNode().Position());
    // The steering leaves the finger wherever it had to go to bring the tool here. It is lifted
    // and put on the ailment itself, so that the pull starts as low as the ailment lies.
    GetHand().Lift();
    // The factor is 1 at a width of 540 and 2 at 1080. It scales both the way and the speed of the
    // pull, which therefore lasts as many frames in the large window as in the small one.
    const float scale = static_cast<float>(GetParam().size.x) / 540;
    GetHand().Press(Treatment::ScreenPoint(ailment->GetNode().Position()));
    GetHand().Drag({0, -150 * scale}, 300 * scale);
    EXPECT_TRUE(Treatment::IsCured(ailment)) << ailment->CurrentProgress();
}

INSTANTIATE_TEST_SUITE_P(
    , ALowPull,
    testing::Values(SoleStep{"Pliers", R"([{"disease": "data/foot/brick", "spawnIndices": [15]}])", {540, 960}},
                    SoleStep{"PliersLarge", R"([{"disease": "data/foot/brick", "spawnIndices": [15]}])", {1080, 1920}},
                    SoleStep{"Magnet", R"([{"disease": "data/foot/pin", "spawnIndices": [15]}])", {540, 960}},
                    SoleStep{"MagnetLarge", R"([{"disease": "data/foot/pin", "spawnIndices": [15]}])", {1080, 1920}}),
    OnTheSole::Name);

class TightShoes : public FootTools, public testing::WithParamInterface<glm::ivec2> {};

// A player takes the magnet by its stick, just below its bend, and the whole of its way to a pin must lie within its
// limits: held at a limit, it stays while the finger goes on into the advert banner.
TEST_P(TightShoes, LetTheMagnetReachEveryPinWithTheFingerAboveTheBanner) {
    Launch([](Options& options) { options.size = GetParam(); });
    // A level of the game's own content, not one built from steps, because the test is about where
    // its pins lie.
    PrepareLevelSet("data/levels/bunion_tight_shoes");
    EnterLevel();
    GetHand().Wait(0.5s);
    const float bannerTop = Framing::PlayArea().min.y;
    // A pass ends with its pin cured and the finger lifted, so the next one finds another pin and
    // takes hold afresh.
    for (int grip = 0; grip < 4; ++grip) {
        const auto pin = Eyes().NearestAilment();
        const Framing::Sight sight = Framing::See(Tool());
        // Looks for the lowest point of the tool's head, starting from its working point, and
        // holds the stick 50 pixels below it, scaled to the window. With the lowest point at y 400
        // the finger comes down at 350 in a window 540 wide, and at 300 in one 1080 wide.
        Vec2 hold = sight.point;
        for (const Vec2& point : sight.head) hold = point.y < hold.y ? point : hold;
        hold.y -= 50 * static_cast<float>(GetParam().x) / 540;
        GetHand().Press(hold);
        // The lowest height of the finger on the whole way, not just at its end, since the way may
        // dip below both ends.
        float lowest = hold.y;
        for (int step = 0; !Tool().LockedDisease(); ++step) {
            // A tool that is stopped at a limit would not lock on, and the loop would not end
            // without this bound.
            ASSERT_LT(step, 200) << "pin at " << Treatment::ScreenPoint(pin->GetNode().Position()).y;
            Eyes().SteerToward(Tool().MovementBase(), pin->GetNode().Position());
            lowest = std::min(lowest, GetHand().Position().y);
        }
        EXPECT_GE(lowest, bannerTop) << "held at " << hold.y << ", pin at "
                                     << Treatment::ScreenPoint(pin->GetNode().Position()).y;
        // The pull comes after the check against the banner, so only the approach is measured.
        GetHand().Drag({0, -60 * static_cast<float>(GetParam().x) / 540});
        ASSERT_TRUE(Treatment::IsCured(pin));
        GetHand().Lift();
    }
}

INSTANTIATE_TEST_SUITE_P(, TightShoes, testing::Values(glm::ivec2{540, 960}, glm::ivec2{1080, 1920}));

// Caps grow close together, so most of the foot lies near one: the blades must keep with the finger there too, or a
// player cannot see where they cut.
TEST_F(FootTools, TheScissorsKeepUpWithAFingerAmongTheCaps) {
    Enter(R"([{"disease": "data/foot/fungus", "spawnIndices": [1, 2, 4, 8, 12, 14, 15, 16, 17]}])",
          "data/foot/sole_king");
    // The working point as it appears on the screen, in the same units as the finger's position.
    const auto seen = [] { return Treatment::ScreenPoint(Tool().WorkingPoint().Position()); };
    Hand& hand = GetHand();
    hand.Press(seen());
    // Summed stroke by stroke, because the strokes partly undo each other: measured from start to
    // end, a sideways lag could cancel out.
    float finger = 0, blades = 0;
    for (const Vec2& stroke : {Vec2{120, 0}, Vec2{0, 120}, Vec2{-120, 0}, Vec2{0, 120}, Vec2{120, 0}}) {
        const Vec2 tool = seen(), pointer = hand.Position();
        hand.Drag(stroke * Hand::Scale(), 150 * Hand::Scale());
        // Measured from the hand and not taken from the stroke, so the ratio rests on the way that
        // the finger really went.
        finger += glm::distance(hand.Position(), pointer);
        blades += glm::distance(seen(), tool);
    }
    // For 600 pixels of the finger the blades must cover between 540 and 900.
    EXPECT_GE(blades / finger, 0.9f);
    EXPECT_LE(blades / finger, 1.5f);
}

// A player aims the blades' crossing at a cap.
TEST_F(FootTools, TheScissorsCutWhereTheirBladesCross) {
    Enter(R"([{"disease": "data/foot/fungus", "spawnIndices": [12, 1]}])", "data/foot/sole_king");
    const auto cap = Eyes().NearestAilment();
    // The steering goes by this node instead of the tool's movement base, so that it is the
    // crossing that arrives at the cap.
    const Node& crossing = *Tool().GetNode().FindDescendant("Screw");
    // The cure is asked for first, so a cap that is cut on the way ends the loop before another
    // step is made. Otherwise it ends once the crossing is within 4 of the cap.
    for (int step = 0; !Treatment::IsCured(cap) && Eyes().SteerToward(crossing, cap->GetNode().Position()) > 4;) {
        ASSERT_LT(++step, 300);
    }
    // Arriving may end the loop before the cut has counted, so the game gets a moment more.
    GetHand().Wait(0.1s);
    EXPECT_TRUE(Treatment::IsCured(cap));
}

TEST_F(FootTools, TheScissorsHintTakesTheirBladesToACap) {
    Enter(R"([{"disease": "data/foot/fungus", "spawnIndices": [12, 1]}])", "data/foot/sole_king");
    const auto hints = Scenes::FindAll<SlideHandTutorial>();
    ASSERT_EQ(hints.size(), 1u);
    // The hints give their positions in canvas units, so a world point goes through the screen to
    // the canvas before the two are compared.
    const auto canvasPoint = [](Vec3 world) { return Canvas::FromScreen(Treatment::ScreenPoint(world)); };
    const Vec2 crossing = canvasPoint(Tool().GetNode().FindDescendant("Screw")->Position());
    // The slide starts at the crossing of the blades and ends at the hint point of the nearest
    // cap, with 40 canvas units allowed at either end.
    EXPECT_LT(glm::distance(hints[0]->AppearPosition(), crossing), 40);
    EXPECT_LT(glm::distance(hints[0]->To(), canvasPoint(Eyes().NearestAilment()->HintPoint())), 40);
}

/// Its tool works low on the heel.
class OnTheHeel : public OnTheSole {};

// A tool is held by its body, which must not hide behind the advert banner while the tool works on the lowest spot of
// the heel.
TEST_P(OnTheHeel, AToolWorksWithItsBodyAboveTheBanner) {
    EnterStep();
    const float bannerTop = Framing::PlayArea().min.y;
    // A fixed spot of the organ and not an ailment, so that all the tools are taken to the same
    // place, wherever their own ailments grow.
    const Vec3 lowest = Scenes::FindFirst<OrganHandler>()->GetSpawnPoint(17)->Position();
    // The worst share at any step of the way, from 0 to 1. With 5 of 60 points below the banner's
    // top it is 0.083, which passes; 6 of 60 would fail.
    float hidden = 0;
    for (int step = 0; Eyes().SteerToward(lowest) > 6 * Hand::Scale(); ++step) {
        ASSERT_LT(step, 300);
        const Framing::Sight sight = Framing::See(Tool());
        // Head and other points together make up the whole tool; the head alone would leave out
        // the part it is held by.
        std::vector<Vec2> body = sight.head;
        body.insert(body.end(), sight.others.begin(), sight.others.end());
        const auto below = std::ranges::count_if(body, [&](const Vec2& point) { return point.y < bannerTop; });
        hidden = std::max(hidden, static_cast<float>(below) / static_cast<float>(body.size()));
    }
    EXPECT_LT(hidden, 0.1f);
}

// Index 17 is the spot that the test above steers to.
constexpr const char* kLowGerm = R"([{"disease": "data/foot/roots", "spawnIndices": [17, 1]}])";
constexpr const char* kCracks = R"([{"disease": "data/foot/cracks", "spawnIndices": [0]}])";

INSTANTIATE_TEST_SUITE_P(, OnTheHeel,
                         testing::Values(SoleStep{"Spray", kLowGerm, {540, 960}},
                                         SoleStep{"SprayLarge", kLowGerm, {1080, 1920}},
                                         SoleStep{"Balm", kCracks, {540, 960}},
                                         SoleStep{"BalmLarge", kCracks, {1080, 1920}}),
                         OnTheSole::Name);

// A painting tool's figure eight is for the player's own press: a finger that goes on rubbing from the step before
// has not taken the tool yet.
TEST_F(FootTools, TheFilesFigureEightStaysUntilTheFingerTakesIt) {
    Enter(
        R"([{"disease": "data/foot/roots", "spawnIndices": [1]}, {"disease": "data/foot/callus", "spawnIndices": [0]}])",
        "data/foot/sole_king");
    // Ends the first step with the finger still down, which is how the file's step has to begin
    // here.
    CureUnderAHeldFinger("data/foot/roots");
    // Time for the next step to bring its tool and the figure eight, still without a lift.
    GetHand().Wait(3s);
    // Rubs on under the old press; the eight must survive this, and the call below first checks
    // that it is still there.
    GetHand().Drag({40, 0});
    ExpectTheEightToGoOnlyWithANewPress();
}

TEST_F(FootTools, EveryGripOfThePliersShowsOneHandPullingDown) {
    Enter(R"([{"disease": "data/foot/brick", "spawnIndices": [13, 1, 22]}])");
    // One pass for each of the three bricks; the cure at the end of a pass makes another brick the
    // nearest.
    for (int grip = 0; grip < 3; ++grip) {
        SCOPED_TRACE(grip);
        const auto brick = Eyes().NearestAilment();
        while (!Tool().LockedDisease()) Eyes().SteerToward(Tool().MovementBase(), brick->GetNode().Position());
        GetHand().Lift();
        GetHand().Wait(0.5s);  // Long enough for the hint of the approach to fade out.

        const auto hints = Scenes::FindAll<SlideHandTutorial>();
        ASSERT_EQ(hints.size(), 1u);
        const Vec2 from = hints[0]->AppearPosition();
        const Vec2 to = hints[0]->To();
        // A hint that starts at y 400 must end below 250, and less than 1 unit to the side: a
        // plain pull down.
        EXPECT_LT(to.y, from.y - 150) << "canvas units are upwards";
        EXPECT_LT(std::abs(to.x - from.x), 1);
        if (grip > 0) {
            const Vec2 seen = Canvas::FromScreen(Treatment::ScreenPoint(brick->GetNode().Position()));
            EXPECT_LT(glm::length(from - seen), 40) << "from the brick, which the first grip's own hint is not";
        }
        GetHand().Drag({0, -200}, 250);
        ASSERT_TRUE(Treatment::IsCured(brick));
        GetHand().Lift();
    }
}

TEST_F(FootTools, PausingInTheMiddleOfADragStopsTheSpray) {
    Enter(R"([{"disease": "data/foot/roots", "spawnIndices": [1]}])");
    const auto& mist = Tool().GetNode().FindDescendant("Mist")->Require<ParticleSystem>();
    GetHand().Drag({-20, 0});
    // Without this the last check would also pass for a spray that had not started at all.
    ASSERT_TRUE(mist.IsPlaying());
    // No lift comes before the pause, so it is the pause that has to stop the mist.
    Service<GameService>().PauseGame();
    GetHand().Wait(0.1s);
    EXPECT_FALSE(mist.IsPlaying());
}

TEST_F(FootTools, HairFallsAtTheSecondHit) {
    Enter(R"([{"disease": "data/skin/hair", "spawnIndices": [1]}])", "data/skin/arm");
    const DiseaseHandler& hair = *Scenes::FindFirst<HairDisease>();
    const Node& teeth = *Tool().GetNode().FindDescendant("Clipper");
    while (hair.CurrentProgress() == 0) Eyes().SteerToward(teeth, hair.GetNode().Position());
    // The loop stopped at the step that made the first hit, so the one step below is the second.
    EXPECT_FALSE(hair.IsCompleted());
    Eyes().SteerToward(teeth, hair.GetNode().Position());
    EXPECT_TRUE(hair.IsCompleted());
}

/// A step whose tool moves freely, and a drag, in the hand's pixels, that keeps it away from the step's ailments.
struct FreeDrag {
    const char* name;
    const char* steps;
    const char* organ;
    // Its direction depends on the organ and the spot, so a new row needs one that leads away from
    // its own ailments.
    Vec2 drag;
};

class AFreeTool : public FootTools, public testing::WithParamInterface<FreeDrag> {};

// A tool that falls behind a mouse leaves the pointer at the window's edge short of an ailment there; one that runs far
// ahead of it is hard to aim.
TEST_P(AFreeTool, KeepsUpWithThePointer) {
    Enter(GetParam().steps, GetParam().organ);
    const auto seen = [] { return Treatment::ScreenPoint(Tool().WorkingPoint().Position()); };
    Hand& hand = GetHand();
    // Pressed on the working point, so tool and pointer set out from the same place.
    hand.Press(seen());
    const Vec2 tool = seen(), pointer = hand.Position();
    hand.Drag(GetParam().drag, 200);
    // Compares straight distances from start to end: for a drag of 150 pixels the tool must move
    // between 150 and 225.
    const float ratio = glm::distance(seen(), tool) / glm::distance(hand.Position(), pointer);
    EXPECT_GE(ratio, 1);
    EXPECT_LE(ratio, 1.5f);
}

// The drags differ by organ: to the right on the sole, right and slightly down on the nails, and
// to the left or straight up on the instep.
INSTANTIATE_TEST_SUITE_P(
    , AFreeTool,
    testing::Values(
        FreeDrag{"Clippers", R"([{"disease": "data/nails/long", "spawnIndices": [0]}])", "data/nails/toes", {120, -40}},
        FreeDrag{
            "Tweezers", R"([{"disease": "data/nails/ingrown", "spawnIndices": [5]}])", "data/nails/toes", {120, -40}},
        FreeDrag{
            "Lifter", R"([{"disease": "data/nails/loose", "spawnIndices": [2]}])", "data/nails/fingers", {120, -40}},
        FreeDrag{"ManicureScissors",
                 R"([{"disease": "data/nails/lifted", "spawnIndices": [2]}])",
                 "data/nails/fingers",
                 {120, -40}},
        FreeDrag{"Pliers", R"([{"disease": "data/foot/brick", "spawnIndices": [1]}])", "data/foot/sole", {150, 0}},
        FreeDrag{"Magnet", R"([{"disease": "data/foot/pin", "spawnIndices": [1]}])", "data/foot/sole", {150, 0}},
        FreeDrag{"Scissors", R"([{"disease": "data/foot/fungus", "spawnIndices": [1]}])", "data/foot/sole", {150, 0}},
        FreeDrag{"Spray", R"([{"disease": "data/foot/roots", "spawnIndices": [1]}])", "data/foot/sole", {150, 0}},
        FreeDrag{"File", R"([{"disease": "data/foot/callus", "spawnIndices": [0]}])", "data/foot/sole", {150, 0}},
        FreeDrag{"Balm", R"([{"disease": "data/foot/cracks", "spawnIndices": [0]}])", "data/foot/sole", {150, 0}},
        FreeDrag{"MagnetOnTheInstep",
                 R"([{"disease": "data/foot/pin", "spawnIndices": [1]}])",
                 "data/bunion/foot",
                 {-150, 0}},
        FreeDrag{"MagnetUpTheInstep",
                 R"([{"disease": "data/foot/pin", "spawnIndices": [9]}])",
                 "data/bunion/foot",
                 {0, 150}},
        FreeDrag{"Dryer", R"([{"disease": "data/foot/ice", "spawnIndices": [0]}])", "data/foot/sole", {150, 0}}),
    [](const testing::TestParamInfo<FreeDrag>& info) { return info.param.name; });

}  // namespace
}  // namespace App
