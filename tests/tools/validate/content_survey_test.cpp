#include "tools/validate/content_survey.h"

#include "tests/support/fixtures.h"

namespace Studio {
namespace {

using Engine::Assets;
using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

using ContentSurveyTest = Testing::RuntimeTest;

auto Names(const char* file, const char* field) {
    return AllOf(::testing::StartsWith(file), HasSubstr(field));
}

TEST_F(ContentSurveyTest, TheShippedContentIsSound) {
    EXPECT_THAT(ContentSurvey::FindProblems(), IsEmpty());
}

TEST_F(ContentSurveyTest, ReportsEveryKindOfBrokenFile) {
    Assets::Define("scenes/Bad", R"({"nodes": [{"components": {"Camera": {"zoom": 2}}}]})");
    Assets::Define("templates/bad", R"({"components": {"MeshRenderer": {"model": "models/none"}}})");
    Assets::Define("data/bad", R"({"type": "Nothing"})");
    Assets::Define("materials/bad", R"({"shader": "none"})");
    EXPECT_THAT(ContentSurvey::FindProblems(),
                ::testing::IsSupersetOf({Names("scenes/Bad.json", "zoom"), Names("templates/bad.json", "model"),
                                         Names("data/bad.json", "type"), Names("materials/bad.json", "shader")}));
}

}  // namespace
}  // namespace Studio
