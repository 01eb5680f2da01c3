/*
 * Runs the content survey over the shipped assets and over broken files laid on top of them, and
 * checks which problems it lists. The survey takes no arguments and looks at whatever the asset
 * system can see, so a test prepares its case by writing to an added folder or by defining an
 * asset. A problem is a line of text that begins with the file and goes on to the field or the
 * reason.
 */
#include "tools/validate/content_survey.h"

#include "engine/base/files.h"
#include "engine/base/json.h"
#include "tests/support/fixtures.h"

namespace Studio {
namespace {

using ::testing::IsEmpty;
using ::testing::IsSupersetOf;

class ContentSurveyTest : public Testing::RuntimeTest {
protected:
    // Files written here join the shipped ones, and a file of the same name, such as build.json,
    // takes the place of the shipped one.
    ContentSurveyTest() { Engine::Assets::AddFolder(folder_.Path()); }

    void Write(const char* file, std::string_view text) const {
        // A failed ASSERT returns from this function only, and the test that called it goes on.
        ASSERT_TRUE(Engine::WriteFile(folder_.Path() / file, text));
    }

private:
    Engine::TemporaryFolder folder_;
};

auto Names(const char* file, const char* field) {
    // Ties the reason to its file: a match needs both in the same line, so the right complaint
    // about the wrong file does not pass.
    return ::testing::AllOf(::testing::StartsWith(file), ::testing::HasSubstr(field));
}

TEST_F(ContentSurveyTest, TheShippedContentIsSound) {
    // The other tests rest on this one: with no problems in the shipped content, whatever they
    // find comes from their own files.
    EXPECT_THAT(ContentSurvey::FindProblems(), IsEmpty());
}

TEST_F(ContentSurveyTest, ReportsEveryKindOfBrokenFile) {
    // One fault for each kind of file: a field that the component does not have, a model that does
    // not exist, an unknown type and an unknown shader.
    Write("scenes/Bad.json", R"({"nodes": [{"components": {"Camera": {"zoom": 2}}}]})");
    Write("templates/bad.json", R"({"components": {"MeshRenderer": {"model": "models/none"}}})");
    Write("data/bad.json", R"({"type": "Nothing"})");
    Write("materials/bad.json", R"({"shader": "none"})");
    // A superset is enough, because one broken file may lead to further problems that are not the
    // point here.
    EXPECT_THAT(ContentSurvey::FindProblems(),
                IsSupersetOf({Names("scenes/Bad.json", "zoom"), Names("templates/bad.json", "model"),
                              Names("data/bad.json", "type"), Names("materials/bad.json", "shader")}));
}

TEST_F(ContentSurveyTest, ReportsALevelThatLoadsButCannotBeWon) {
    // The organ has a single child, named 0, so 0 is the only spawn point that a step may use.
    Write("scenes/Knee.json", R"({"nodes": [{"name": "Knee", "children": [{"name": "0"}],
        "components": {"OrganHandler": {"parentSpawnPoint": ".", "organSpawnPoint": "."}}}]})");
    // The organ and the visit below share one guid, which must be unique; the survey reports it
    // for the visit.
    Write("data/knee.json", R"({"type": "OrganData", "guid": "twice", "scene": {"sceneReference": "scenes/Knee"}})");
    Write("templates/graze.json", R"({"name": "Graze", "components": {"DiseaseHandler": {}}})");
    Write("data/graze.json", R"({"type": "DiseaseData", "templates": ["templates/graze"]})");
    // Each step breaks rules of its own. The first uses spawn points 1 and -1 and a disease
    // without a tool, the second repeats that disease and names no spawn points, and the third
    // puts two worms into one visit.
    Write("data/visit.json", R"({"type": "MiniGameData", "guid": "twice", "parentScene": "data/knee",
        "scene": {"sceneReference": "scenes/Knee"},
        "miniGameSteps": [{"disease": "data/graze", "spawnIndices": [0, 1, -1]}, {"disease": "data/graze"},
                          {"disease": "data/skin/worm", "spawnIndices": [0, 0]}]})");
    EXPECT_THAT(
        ContentSurvey::FindProblems(),
        IsSupersetOf(
            {Names("data/visit.json", "guid"), Names("data/visit.json", "[0].disease: no tool"),
             Names("data/visit.json", "has no spawn point 1"), Names("data/visit.json", "-1 is not a spawn point"),
             Names("data/visit.json", "[1].disease: an earlier step"),
             Names("data/visit.json", "[1].spawnIndices: is empty"),
             Names("data/visit.json", "[2].spawnIndices: has more than one worm hole"),
             Names("data/graze.json", "\"Data\""), Names("templates/graze.json", "Graze: DiseaseHandler.droppables")}));
}

TEST_F(ContentSurveyTest, ReportsFilesThatTheGameWouldReadOnlyLater) {
    std::string picture = *Engine::ReadFile(Engine::Assets::Locate("sprites/ui/gem.png"));
    // Half of the file keeps a valid beginning, so looking at the name or the first bytes would
    // not reveal the fault; the picture has to be decoded.
    picture.resize(picture.size() / 2);
    std::string sound = *Engine::ReadFile(Engine::Assets::Locate("sounds/ui/button_tick.wav"));
    sound.replace(sound.find("data") + 4, 4, "\x00\x94\x35\x77");
    Write("sprites/ui/cut.png", picture);
    Write("sounds/ui/long.wav", sound);
    // The include is valid and only the assignment is wrong, so the fault shows only when the
    // shader is compiled.
    Write("shaders/broken.glsl", "#include \"common.glsl\"\nvoid main() { undeclared = 1.0; }\n");
    Write("build.json", R"({"firstScene": "scenes/Gone"})");
    EXPECT_THAT(ContentSurvey::FindProblems(),
                IsSupersetOf({Names("build.json", "firstScene"), Names("sounds/ui/long.wav", "bad WAV"),
                              Names("shaders/broken.glsl", "undeclared")}));
    // A picture is named by where it lies.
    EXPECT_THAT(ContentSurvey::FindProblems(),
                ::testing::Contains(::testing::EndsWith("sprites/ui/cut.png: is not a picture")));

    // A missing first scene is as bad as one that does not exist. The second survey also has to
    // read the changed file anew.
    Write("build.json", "{}");
    EXPECT_THAT(ContentSurvey::FindProblems(), ::testing::Contains(Names("build.json", "firstScene")));
}

TEST_F(ContentSurveyTest, ReportsAnOrderThatThePoolAndTheTitlesCannotServe) {
    // A copy, so the edits below do not touch the loaded document; Define then puts the changed
    // version in its place.
    Engine::Json settings = *Engine::Assets::Document("YelnFrameworkSettings");
    // Both setups are JSON inside a string, so the settings themselves still parse and the survey
    // has to read the inner text too. The order asks for two games that the pool does not have,
    // while the titles offer one room for one patient.
    settings["activeGameSetup"] = R"({"miniGames": [{"id": "gone"}, {"id": "too"}]})";
    settings["activeTitleSetup"] = R"({"titles": [{"name": "T", "rooms": [{"name": "R", "patientCount": 1}]}]})";
    Engine::Assets::Define("YelnFrameworkSettings", Engine::DumpJson(settings));
    EXPECT_THAT(ContentSurvey::FindProblems(), IsSupersetOf({Names("YelnFrameworkSettings", "activeGameSetup"),
                                                             Names("YelnFrameworkSettings", "activeTitleSetup")}));
}

}  // namespace
}  // namespace Studio
