/*
 * Exercises four development helpers by building a small scene or level set, running the helper
 * and reading what it leaves behind in data, nodes, the screen or the logged errors. Components
 * act only when runtime.Step() is called, so the place of each Step decides which changes they
 * have seen. The device and the screen are global state that the fixture puts back after each
 * test.
 */
#include "engine/host/device.h"
#include "engine/host/screen.h"
#include "engine/render/renderer.h"
#include "engine/scene/template.h"
#include "engine/ui/rect_transform.h"
#include "game/levels/data/mini_game_data.h"
#include "game/levels/hints/hand_tutorials.h"
#include "tests/support/fixtures.h"
#include "tools/aids/level_shower.h"
#include "tools/aids/scene_aids.h"
#include "tools/aids/screenshot_repositioner.h"

namespace Studio {
namespace {

using namespace ::testing;

class AidsTest : public Testing::RuntimeTest {
protected:
    ~AidsTest() override {
        // Both settings are static and outlive the test, so a tall screen or a development flag
        // left behind would leak into whichever test runs next.
        Device::Reset();
        Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
    }
};

TEST_F(AidsTest, TheOverviewSkipsAnEmptyRoomAndReportsWhatIsLeftOver) {
    Assets::Define("titles", R"({"type": "TitleSetup", "titleListMetaData": {"titles": [{"name": "Nurse", "rooms": [
        {"name": "A", "patientCount": 1}, {"name": "Shut", "patientCount": 0}, {"name": "B", "patientCount": 2}]}]}})");
    const auto& levels = Assets::Load<Sanavel::LevelSet>("data/levels/pool").MiniGames();
    Sanavel::LevelSet set;
    LevelShower shower(set, Assets::Load<Sanavel::TitleSetup>("titles"));

    // Room A takes levels[0], and B, which wants two, gets only levels[1]. The missing one is
    // named by its place in the room counted from zero, hence Mini Game 1. The shower was built on
    // an empty set, so it has to read the set again at each GenerateData.
    set.AddLevel(levels[0]);
    set.AddLevel(levels[1]);
    shower.GenerateData();
    EXPECT_THAT(TakeErrors(), ElementsAre("No Mini Game for Nurse || B || Mini Game 1"));

    set.AddLevel(levels[2]);
    set.AddLevel(levels[3]);
    shower.GenerateData();
    EXPECT_THAT(TakeErrors(), ElementsAre("No room for " + levels[3]->Name()));
    // The room without patients keeps its entry, which puts B at index 2, but it uses up no level:
    // B holds levels[1] and levels[2], and levels[3] finds no room.
    ASSERT_THAT(shower.Data(), SizeIs(3));
    EXPECT_THAT(shower.Data()[2].miniGames, ElementsAre(levels[1], levels[2]));
}

TEST_F(AidsTest, TheSafeAreaIsSimulatedOnlyInDevelopmentOnATallScreen) {
    // At a width of 1080, a height of 2160 is exactly twice the width and is not simulated, while
    // 2161 is.
    for (const auto& [isDevelopment, height, isSimulated] :
         {std::tuple{true, 2400, true}, {true, 2161, true}, {true, 2160, false}, {false, 2400, false}}) {
        Device::Reset({.development = isDevelopment});
        Screen::SetSize(1080, height);
        Node& node = Node::Create("Simulation");
        // The handle turns false once its component is gone. Outside development the component
        // does not outlast the first Step; in development it stays, even on a screen too short to
        // simulate.
        const Handle simulation = &node.AddComponent<SafeAreaEditorSimulation>();
        runtime.Step();
        EXPECT_EQ(Screen::SafeArea().Size() != Screen::Size(), isSimulated) << height;
        EXPECT_EQ(static_cast<bool>(simulation), isDevelopment);
        node.DestroyNow();
    }
}

TEST_F(AidsTest, ABenderMovesTheBendOfAllThatShareItsMaterial) {
    Assets::Define("materials/bent", R"({"shader": "bend", "_BendAmount": 0.1})");
    Node& root = Instantiate(Template::FromJson(R"({"children": [
        {"name": "Target"},
        {"components": {"LineRenderer": {"material": "materials/bent"}, "Bender": {"target": "Target"}}},
        {"name": "Other", "components": {"LineRenderer": {"material": "materials/bent"}}}]})"));
    root.FindDescendant("Target")->SetPosition({1, 2, 3});
    runtime.Step();
    // Other has no Bender of its own, so the target's position can reach it only through the
    // material object that both renderers share.
    const auto& material = root.FindDescendant("Other")->Require<Renderer>().SharedMaterial();
    EXPECT_EQ(material->GetVector("_BendPosition"), Vec4(1, 2, 3, 0));
}

TEST_F(AidsTest, TheScreenshotButtonSendsEachShownHintBackToItsAnchor) {
    Node& canvas = Instantiate(Template::FromJson(R"({"components": {"Canvas": {}}, "children": [
        {"name": "Anchor", "components": {"RectTransform": {}}}]})"));
    auto& anchor = canvas.FindDescendant("Anchor")->Require<RectTransform>();
    std::vector<Sanavel::TextTutorial*> hints;
    for (int i = 0; i < 2; ++i) {
        Node& node = Instantiate(Template("templates/hints/text"), &canvas);
        node.SetActive(true);
        hints.push_back(&node.Require<Sanavel::TextTutorial>());
        hints.back()->SetAnchor(&anchor);
    }
    hints[1]->GetNode().SetActive(false);
    runtime.Step();

    // No Step follows this move, so a hint can learn of it only from RepositionForSS, and the
    // hidden hint stays at (0, 0).
    anchor.GetNode().SetLocalPosition({40, 60, 0});
    ScreenshotRepositioner::RepositionForSS();
    EXPECT_EQ(hints[0]->GetNode().Require<RectTransform>().AnchoredPosition(), Vec2(40, 60));
    EXPECT_EQ(hints[1]->GetNode().Require<RectTransform>().AnchoredPosition(), Vec2(0, 0)) << "it is not shown";
}

}  // namespace
}  // namespace Studio
