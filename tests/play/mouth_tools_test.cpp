#include "engine/animation/stretch_modifier.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "game/content/diseases/mouth/cavity_diseases.h"
#include "game/content/diseases/mouth/clean_the_tooth_disease_handler.h"
#include "game/content/diseases/mouth/crumbling_diseases.h"
#include "game/content/tools/mouth/clean_the_tooth_tool_handler.h"
#include "game/content/tools/mouth/filling_tool.h"
#include "game/core/signals.h"
#include "game/levels/game_service.h"
#include "game/levels/hints/hand_tutorials.h"
#include "game/levels/organ_handler.h"
#include "tests/play/game_fixture.h"
#include "tests/support/matchers.h"

namespace App {
namespace {

constexpr std::string_view kCavity = R"({"disease": "data/mouth/cavity", "spawnIndices": [6]})";
constexpr std::string_view kFilling = R"({"disease": "data/mouth/filling", "spawnIndices": [6]})";
constexpr std::string_view kCuring = R"({"disease": "data/mouth/curing", "spawnIndices": [6]})";
constexpr std::string_view kTartar = R"({"disease": "data/mouth/tartar", "spawnIndices": [10]})";
/// As a first patient has it: two on the lower teeth at the left, one at the right, and one on an upper tooth.
constexpr std::string_view kTartars = R"({"disease": "data/mouth/tartar", "spawnIndices": [9, 10, 12, 17]})";
constexpr std::string_view kBadTeeth = R"({"disease": "data/mouth/bad_tooth", "spawnIndices": [2, 5]})";

class MouthTools : public GameTest {
protected:
    void Enter(std::initializer_list<std::string_view> steps) {
        DefineLevel(fmt::format("[{}]", fmt::join(steps, ",")), "data/mouth/mouth");
        EnterLevel();
        GetHand().Wait(0.4s);
    }
    template <class T>
    static T& Find() {
        return *Scenes::FindFirst<T>();
    }
};

// The tools move in the organ's plane by the pointer's drag: a drag of the same share of the screen must take them as
// far on it at every size and frame rate, about as far as the pointer goes.
TEST_F(MouthTools, EachToolKeepsPaceWithThePointerAtEverySizeAndFrameRate) {
    for (const std::string_view step : {kTartar, kCavity}) {
        for (const auto& [size, fps] : {std::pair{glm::ivec2(540, 960), 60},
                                        {glm::ivec2(540, 960), 30},
                                        {glm::ivec2(1080, 1920), 60},
                                        {glm::ivec2(1080, 1920), 30}}) {
            Launch([size](Options& options) { options.size = size; }, {.fps = fps});
            Enter({step});
            const auto& tool = Find<MouthTool>();
            GetHand().Wait(1.5s);  // For the camera.
            const Vec2 start = Treatment::ScreenPoint(tool.WorkingPoint().Position());
            GetHand().Press(start);
            GetHand().Drag({30, 40}, 150);
            const float moved = glm::distance(Treatment::ScreenPoint(tool.WorkingPoint().Position()), start);
            const float pace = moved / (50 * Hand::Scale());
            EXPECT_GT(pace, 0.7f) << step << " at " << size.x << " and " << fps;
            EXPECT_LT(pace, 1.4f) << step << " at " << size.x << " and " << fps;
        }
    }
}

// The cavity is seen at a slant, down onto the tooth: a drag up the screen must move these tools no less than one
// across it, and one across no more than the finger goes.
TEST_F(MouthTools, TheToolsOverTheCavityKeepPaceAcrossTheScreenAndUpIt) {
    for (const std::string_view step : {kCavity, kFilling}) {
        Launch();
        Enter({step});
        GetHand().Wait(3.5s);  // For the filling to be fetched.
        const auto& tool = Find<MouthTool>();
        GetHand().Press(Treatment::ScreenPoint(tool.WorkingPoint().Position()));
        // Away from the decay first, which would slow the drill down.
        for (const Vec2& drag : {Vec2(50, 0), Vec2(0, -50), Vec2(0, 50)}) {
            const Vec2 start = Treatment::ScreenPoint(tool.WorkingPoint().Position());
            GetHand().Drag(drag, 150);
            const Vec2 moved = (Treatment::ScreenPoint(tool.WorkingPoint().Position()) - start) / Hand::Scale();
            const std::string way = fmt::format("{} by {}, {}", step, drag.x, drag.y);
            EXPECT_GT(glm::dot(moved, drag) / 2500, 0.85f) << way;
            EXPECT_LT(glm::dot(moved, drag) / 2500, 1.15f) << way;
        }
    }
}

/// Whether `point` lies within the convex hull of `points`.
bool IsWithinHull(Vec2 point, std::vector<Vec2> points) {
    const auto cross = [](Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    std::ranges::sort(points, [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<Vec2> hull;
    for (int pass = 0; pass < 2; ++pass) {
        const std::size_t start = hull.size();
        for (const Vec2& p : points) {
            while (hull.size() >= start + 2 && cross(hull[hull.size() - 2], hull.back(), p) <= 0) hull.pop_back();
            hull.push_back(p);
        }
        hull.pop_back();
        std::ranges::reverse(points);
    }
    for (std::size_t i = 0; i < hull.size(); ++i) {
        if (cross(hull[i], hull[(i + 1) % hull.size()], point) < 0) return false;
    }
    return !hull.empty();
}

/// Back and forth about where the hand is, `reach` either way, at a person's pace.
void Scrub(Hand& hand, Vec2 reach, float speed) {
    hand.Drag(-reach, speed);
    hand.Drag(2.f * reach, speed);
    hand.Drag(-reach, speed);
}

Vec3 MiddleOf(const CrumblingDisease& ailment) {
    Vec3 sum{};
    int count = 0;
    for (const auto& piece : ailment.Parts()) {
        if (!piece || piece->Finished()) continue;
        sum += piece->GetNode().Position();
        ++count;
    }
    return count ? sum / static_cast<float>(count) : ailment.GetNode().Position();
}

// A player drills what the drill's point is seen on, and must see the decay around it.
TEST_F(MouthTools, TheDrillsHeadLeavesMostOfTheDecayInSightWhileItsPointIsInIt) {
    Enter({kCavity});
    const auto& cavity = Find<TreatCavitiesStep1DiseaseHandler>();
    const auto& drill = Find<MouthTool>();
    GetHand().Wait(1.5s);  // For the camera.
    Treatment(GetHand(), drill).SteerTo(cavity.GetNode().Position(), 2);
    std::vector<Vec2> body;
    for (const MeshRenderer* renderer : drill.GetNode().GetComponentsInChildren<MeshRenderer>()) {
        if (renderer->GetNode().Name() == "Burr") continue;
        for (const ModelVertex& vertex : renderer->CurrentMesh().Geometry().vertices) {
            body.push_back(Treatment::ScreenPoint(Vec3(renderer->MeshToWorld() * Vec4(vertex.position, 1))));
        }
    }
    const auto hidden = std::ranges::count_if(cavity.Parts(), [&](const auto& piece) {
        return IsWithinHull(Treatment::ScreenPoint(piece->GetNode().Position()), body);
    });
    EXPECT_LE(hidden, std::ssize(cavity.Parts()) / 4) << "of " << cavity.Parts().size();
}

// Short rubs over the decay drill it out, though the drill slows down while it bites.
TEST_F(MouthTools, ShortRubsOverTheDecayDrillItOut) {
    for (const glm::ivec2& size : {glm::ivec2(540, 960), glm::ivec2(1080, 1920)}) {
        Launch([size](Options& options) { options.size = size; });
        Enter({kCavity});
        GetHand().Wait(1.5s);  // For the camera.
        const Handle<TreatCavitiesStep1DiseaseHandler> cavity = &Find<TreatCavitiesStep1DiseaseHandler>();
        Treatment treatment(GetHand(), Find<MouthTool>());
        treatment.SteerTo(MiddleOf(*cavity), 4);
        for (int rub = 0; rub < 4 && !Treatment::IsCured(cavity); ++rub) {
            Scrub(GetHand(), {20, 0}, Hand::kSpeed);
            Scrub(GetHand(), {0, 20}, Hand::kSpeed);
        }
        EXPECT_TRUE(Treatment::IsCured(cavity)) << "at " << size.x;
    }
}

/// The slide hint on the screen, if one is shown.
const SlideHandTutorial* ShownSlide() {
    const auto hints = Scenes::FindAll<SlideHandTutorial>();
    const auto shown = std::ranges::find_if(
        hints, [](const SlideHandTutorial* hint) { return hint->GetUIState() == UIState::IsVisible; });
    return shown == hints.end() ? nullptr : *shown;
}

// What the tool works with is where the hint's hand begins, and it goes from there to what is to be worked away: a
// player who follows it with the tool's handle or head misses.
TEST_F(MouthTools, TheHintLeadsTheWorkingEndToWhatItWorksOn) {
    for (const std::string_view step : {kTartars, kCavity, kBadTeeth, kFilling}) {
        Launch();
        Enter({step});
        GetHand().Wait(3.5s);  // For the camera, and for the filling to be fetched, which the hints wait for.
        const auto& tool = Find<MouthTool>();
        const SlideHandTutorial* hint = ShownSlide();
        ASSERT_TRUE(hint) << step;
        const auto ailments = Scenes::FindAll<DiseaseHandler>();
        const auto& nearest = **std::ranges::min_element(ailments, {}, [&](const DiseaseHandler* ailment) {
            return glm::distance(ailment->GetNode().Position(), tool.WorkingPoint().Position());
        });
        const auto* crumbling = dynamic_cast<const CrumblingDisease*>(&nearest);
        // The filling is pressed into the hole at the top of the tooth.
        const bool isFilling = dynamic_cast<const TreatCavitiesStep2DiseaseHandler*>(&nearest);
        const Vec3 aim = crumbling   ? MiddleOf(*crumbling)
                         : isFilling ? nearest.GetNode().Parent()->Position()
                                     : nearest.GetNode().Position();
        constexpr float kNear = 12;
        EXPECT_LT(glm::distance(Canvas::ToScreen(hint->AppearPositions().front()),
                                Treatment::ScreenPoint(tool.WorkingPoint().Position())),
                  kNear * Hand::Scale())
            << step;
        EXPECT_LT(glm::distance(Canvas::ToScreen(hint->To()), Treatment::ScreenPoint(aim)), kNear * Hand::Scale())
            << step;
    }
}

// On a tooth, the brush pulls it out by drags up the screen alone, which the hint shows there, where the player looks.
TEST_F(MouthTools, TheBrushsHintShowsThePullUpFromTheTooth) {
    Enter({kBadTeeth});
    GetHand().Wait(1s);
    const auto& brush = Find<CleanTheToothToolHandler>();
    const auto teeth = Scenes::FindAll<CleanTheToothDiseaseHandler>();
    const auto* right =
        *std::ranges::max_element(teeth, {}, [](const auto* tooth) { return tooth->GetNode().Position().x; });
    Treatment treatment(GetHand(), brush);
    while (!brush.Targeting()) treatment.SteerToward(right->GetNode().Position());
    GetHand().Wait(0.5s);
    const SlideHandTutorial* hint = ShownSlide();
    ASSERT_TRUE(hint);
    const Vec2 from = Canvas::ToScreen(hint->AppearPositions().front());
    const Vec2 to = Canvas::ToScreen(hint->To());
    EXPECT_LT(glm::distance(from, Treatment::ScreenPoint(right->GetNode().Position())), 20 * Hand::Scale());
    EXPECT_GT(to.y - from.y, 60 * Hand::Scale());
    EXPECT_LT(std::abs(to.x - from.x), 5 * Hand::Scale());
}

// Pushed as far as it goes either way, the scraper's tip stays on the teeth that tartar grows on, short of the lips.
TEST_F(MouthTools, TheScrapersTipGoesNoFartherThanTheTeethWithTartar) {
    Enter({kTartar});
    const auto& organ = *Scenes::FindFirst<OrganHandler>();
    Vec2 lowest(kInfinity), highest(-kInfinity);
    for (int index = 8; index <= 19; ++index) {
        lowest = glm::min(lowest, Vec2(organ.GetSpawnPoint(index)->Position()));
        highest = glm::max(highest, Vec2(organ.GetSpawnPoint(index)->Position()));
    }
    constexpr float kMargin = 0.06f;  // Tartar covers a little of the tooth around its point.
    const Node& tip = Find<MouthTool>().WorkingPoint();
    for (const Vec2& push : {Vec2(0, 900), Vec2(0, -900), Vec2(500, 0), Vec2(-500, 0)}) {
        const std::string way = fmt::format("pushed by {}, {}", push.x, push.y);
        GetHand().Press(Treatment::ScreenPoint(tip.Position()));
        GetHand().Drag(push / 2.f, 600);
        GetHand().Lift();
        GetHand().Press(Treatment::ScreenPoint(tip.Position()));
        GetHand().Drag(push / 2.f, 600);
        GetHand().Lift();
        const Vec2 at(tip.Position());
        EXPECT_GE(at.x, lowest.x - kMargin) << way;
        EXPECT_LE(at.x, highest.x + kMargin) << way;
        EXPECT_GE(at.y, lowest.y - kMargin) << way;
        EXPECT_LE(at.y, highest.y + kMargin) << way;
    }
}

// A person rubs over the lump that they aim at, a little above or below its middle, at about two strokes of 100 pixels
// a second: a few strokes must clear it.
TEST_F(MouthTools, RubbingOverALumpOfTartarClearsItInAFewStrokes) {
    for (const glm::ivec2& size : {glm::ivec2(540, 960), glm::ivec2(1080, 1920)}) {
        Launch([size](Options& options) { options.size = size; });
        Enter({kTartars});
        GetHand().Wait(1s);  // For the camera.
        Treatment treatment(GetHand(), Find<MouthTool>());
        const auto all = Scenes::FindAll<RemoveTartarDiseaseHandler>();
        ASSERT_EQ(all.size(), 4u);
        const std::vector<Handle<RemoveTartarDiseaseHandler>> tartars(all.begin(), all.end());
        const std::array kAim{0.f, 0.012f, -0.012f, 0.f};  // Some 6 pixels off at the smaller size.
        for (std::size_t i = 0; i < tartars.size(); ++i) {
            const auto& tartar = tartars[i];
            if (Treatment::IsCured(tartar)) continue;
            treatment.SteerTo(tartar->GetNode().Position() + Vec3(0, kAim[i], 0), 4);
            for (int stroke = 0; stroke < 4 && !Treatment::IsCured(tartar); ++stroke) Scrub(GetHand(), {50, 0}, 400);
            EXPECT_TRUE(Treatment::IsCured(tartar)) << "tartar " << i << " at " << size.x;
        }
    }
}

// Taken from tartar on a lower tooth to tartar on an upper one, the scraper passes in front of the teeth, and not into
// the mouth behind them, where the upper teeth would hide its hook.
TEST_F(MouthTools, TheScraperCrossesTheMouthInFrontOfTheTeeth) {
    Enter({R"({"disease": "data/mouth/tartar", "spawnIndices": [10, 17]})"});
    GetHand().Wait(1s);
    auto tartars = Scenes::FindAll<RemoveTartarDiseaseHandler>();
    ASSERT_EQ(tartars.size(), 2u);
    std::ranges::sort(tartars, {}, [](const auto* tartar) { return tartar->GetNode().Position().y; });
    float front = kInfinity;  // The camera looks along the z axis.
    for (const auto* tartar : tartars) {
        for (const auto& piece : tartar->Parts()) front = std::min(front, piece->GetNode().Position().z);
    }
    const Vec3 upper = tartars[1]->GetNode().Position();
    const auto& scraper = Find<MouthTool>();
    Treatment treatment(GetHand(), scraper);
    treatment.SteerTo(tartars[0]->GetNode().Position());
    float deepest = -kInfinity;
    while (treatment.SteerToward(upper) > 8) deepest = std::max(deepest, scraper.WorkingPoint().Position().z);
    EXPECT_LT(deepest, front);
}

TEST_F(MouthTools, APieceCountsOnceAndTheLastTenthFallsByItself) {
    Enter({kTartar});
    const auto& tartar = Find<RemoveTartarDiseaseHandler>();
    const auto& parts = tartar.Parts();
    ASSERT_EQ(parts.size(), 10u);
    int cures = 0;
    Service<SignalBus>().Subscribe<DiseaseDestroyed>(&tartar, [&](const DiseaseDestroyed&) { ++cures; });

    for (int i = 0; i < 9; ++i) {
        EXPECT_FALSE(parts.back()->Finished());
        parts[i]->Trigger();
        parts[i]->Trigger();
        EXPECT_FLOAT_EQ(tartar.CurrentProgress(), static_cast<float>(i + 1) / 9);
    }
    EXPECT_TRUE(parts.back()->Finished());
    EXPECT_EQ(cures, 1);
}

TEST_F(MouthTools, TheScraperLeavesDecayAlone) {
    Enter({kTartar, kCavity});
    const auto& cavity = Find<TreatCavitiesStep1DiseaseHandler>();
    const auto& scraper = Find<MouthTool>();
    Treatment treatment(GetHand(), scraper);
    // As near as it goes: the molar is at the edge of its reach.
    for (const auto& piece : cavity.Parts()) {
        for (int frame = 0; frame < 60; ++frame) treatment.SteerToward(scraper.GetNode(), piece->GetNode().Position());
    }
    EXPECT_EQ(cavity.CurrentProgress(), 0);
}

TEST_F(MouthTools, TheBrushPullsOnlyUpwardAndComesBackForTheNextTooth) {
    Enter({kBadTeeth});
    const auto& brush = Find<CleanTheToothToolHandler>();
    while (!brush.Targeting()) GetHand().Move({0, -Hand::kSpeed});
    const Vec3 snappedFrom = brush.GetNode().Position();  // But for one frame of the snap.
    const auto& tooth = dynamic_cast<CleanTheToothDiseaseHandler&>(*brush.TargetedDisease());
    GetHand().Wait(0.5s);

    GetHand().Drag({0, -50});
    EXPECT_EQ(tooth.CurrentProgress(), 0);
    GetHand().Drag({0, 100});
    EXPECT_THAT(tooth.GetNode().Position(), Testing::IsNear(brush.GetNode().Position()));
    EXPECT_GT(tooth.GetNode().GetComponentInChildren<StretchModifier>()->Amount(), 0.2f);

    GetHand().Drag({0, 200});
    GetHand().Lift();
    GetHand().Wait(2s);
    EXPECT_FALSE(tooth.GetNode().IsActiveInHierarchy());
    EXPECT_FALSE(brush.Targeting());
    EXPECT_THAT(brush.GetNode().Position(), Testing::IsNear(snappedFrom, 0.015f));
}

TEST_F(MouthTools, ClosingAPopupWhileTheFillingIsPlacedDoesNotStopTheCure) {
    Enter({kFilling});
    Service<GameService>().PauseGame();
    Service<GameService>().ResumeGame();
    GetHand().Wait(3.5s);
    const auto& tool = Find<TreatCavitiesStep2ToolHandler>();
    ASSERT_TRUE(tool.IsFree());
    EXPECT_TRUE(player->PlayLevel()) << Report();
}

TEST_F(MouthTools, CuringSwapsTheDrilledToothAndItsFillingForAWholeOne) {
    Enter({kCavity, kFilling, kCuring});
    const Node& place = *Find<TreatCavitiesStep3DiseaseHandler>().GetNode().Parent();
    ASSERT_TRUE(player->PlayLevel()) << Report();
    const auto shown = place.GetComponentsInChildren<MeshRenderer>();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(&shown.front()->GetNode(), &Find<TreatCavitiesStep3DiseaseHandler>().ToothToActivate());
}

}  // namespace
}  // namespace App
