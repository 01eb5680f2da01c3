/*
 * Locks a part built from JSON and checks that its authored events chain from Lock through
 * Complete to SetProgress(0.5), and that completing again notifies nobody.
 */
#include "game/content/tools/sub_object_base.h"

#include "engine/scene/template.h"
#include "tests/support/fixtures.h"

namespace Sanavel {
namespace {

using SubObject = Testing::RuntimeTest;

TEST_F(SubObject, RunsItsAuthoredEventsAndCompletesOnce) {
    auto& part = Instantiate<SubObjectBase>(Template::FromJson(R"({"components": {"SubObjectBase": {
        "OnLocked": "Complete", "OnCompleted": {"action": "SetProgress", "argument": 0.5}}}})"));
    int completions = 0;
    part.OnCompleted.Subscribe(&part, [&](SubObjectBase&) { ++completions; });

    part.Lock();
    EXPECT_TRUE(part.IsLocked() && part.IsCompleted());
    EXPECT_EQ(part.PreviousProgress(), 0.5f);
    // Completion has emptied the event, dropping the lambda above too, so the Complete below
    // leaves completions at 1.
    EXPECT_FALSE(part.OnCompleted.HasSubscribers());

    part.SetProgress(1);
    part.Complete();
    EXPECT_EQ(part.PreviousProgress(), 1);
    EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace Sanavel
