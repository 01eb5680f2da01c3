#include "framework/core/loading/progress_bar.h"
#include "engine/async/waits.h"
#include "engine/scene/template.h"
#include "engine/ui/image.h"
#include "tests/support/fixtures.h"

namespace YelnGames::Framework {
namespace {

using namespace testing;
using ProgressBarTest = Testing::RuntimeTest;

TEST_F(ProgressBarTest, EachValueEasesFromWhereTheBarIsFromTheFrameAfterIt) {
    Node& node = Instantiate(Template::FromJson(R"({"components": {"ProgressBar": {"filler": "Fill"}},
        "children": [{"name": "Fill", "components": {"Image": {}}}]})"));
    ProgressBar& bar = *node.GetComponent<ProgressBar>();
    const Image& fill = node.FindDescendant("Fill")->Require<Image>();
    // A quarter of the 0.2 s fill a frame, and a physics step in each, which comes before the components' updates.
    const auto frames = [&](int count) {
        std::vector<float> shown;
        for (; count > 0; --count) {
            runtime.Step(0.05s);
            shown.push_back(fill.FillAmount());
        }
        return shown;
    };

    bar.UpdateProgress(0.8f, 0, 1);
    EXPECT_THAT(frames(2), Pointwise(FloatNear(1e-5f), {0.2f, 0.4f}));
    // Given during a frame, ahead of the bar's own update: that frame still shows the bar where it was.
    After(nullptr, NextFixedStep(), [&] { bar.UpdateProgress(1.5f, 0.5f, 0); });
    EXPECT_THAT(frames(6), Pointwise(FloatNear(1e-5f), {0.4f, 0.3f, 0.2f, 0.1f, 0.f, 0.f}));
}

}  // namespace
}  // namespace YelnGames::Framework
