/*
 * Tests the widgets that float over a level: hand and text hints, short feedbacks and gauges. Each
 * test begins inside a level, because the services that create these widgets are taken from there.
 * Much of the behavior is a matter of time, so the tests let the game run with GetHand().Wait()
 * and look again, or use Soon() where the exact moment does not matter.
 */
#include "engine/ui/rect_transform.h"
#include "game/levels/feedback/feedback_service.h"
#include "game/levels/gauges/indicator_service.h"
#include "game/levels/gauges/round_indicators.h"
#include "game/levels/gauges/vertical_indicators.h"
#include "game/levels/hints/hand_tutorials.h"
#include "game/levels/hints/tutorial_service.h"
#include "tests/play/game_fixture.h"

namespace App {
namespace {

class LevelWidgets : public GameTest {
protected:
    LevelWidgets() { EnterLevel(); }

    // Creates one hint of each kind, in the order of the list. The handles turn false once their
    // hint is destroyed, which a plain reference could not tell.
    template <class... Kinds>
    static std::vector<Handle<BaseHandTutorial>> CreateHints() {
        return {Service<TutorialService>().Create<Kinds>()...};
    }
    /// Whether it comes to hold within 3 s.
    bool Soon(const std::function<bool()>& condition) {
        // The condition is asked before each wait and once more at the end, so it should have no
        // side effects and should stay true once it is reached.
        for (const float end = Time::Now() + 3; !condition() && Time::Now() < end;) GetHand().Wait();
        return condition();
    }
};

TEST_F(LevelWidgets, EveryHintLoopsUntilItIsDismissedAndThenIsGone) {
    const auto hints = CreateHints<TapHandTutorial, TapAndHoldHandTutorial, SlideHandTutorial, EightSlideHandTutorial,
                                   TextTutorial, HeaderTextTutorial>();
    for (const auto& hint : hints) {
        hint->SetText("Like this");
        hint->Appear();
    }
    // Long enough for the hints to repeat; none may end without Disappear().
    GetHand().Wait(12s);
    for (const auto& hint : hints) {
        EXPECT_TRUE(hint->GetNode().FindDescendant("Bubble")->IsActiveInHierarchy());
        hint->Disappear();
    }
    GetHand().Wait(0.5s);
    EXPECT_THAT(hints, testing::Each(testing::IsFalse()));
}

TEST_F(LevelWidgets, AHintWalksItsPositionsFromTheSecondOn) {
    auto& hint = *Service<TutorialService>().Create<TapHandTutorial>();
    hint.SetAppearPositions({{0, 0}, {1, 0}, {2, 0}});
    // Each call of AppearPosition() moves on to the next position, so the first one comes up only
    // after the others, when the list wraps round. One more call in between would shift all that
    // follow.
    for (const float expected : {1, 2, 0, 1}) EXPECT_EQ(hint.AppearPosition().x, expected);
}

TEST_F(LevelWidgets, AHintKeepsWhatItsCallerSetBeforeItAppeared) {
    auto& hint = *Service<TutorialService>().Create<SlideHandTutorial>();
    hint.SetDuration(2s);
    hint.Appear();
    EXPECT_EQ(hint.Duration(), 2s);
    hint.OnDespawn();
    // Despawning puts the default duration back, so the 2 s of this caller do not reach the next
    // user of the hint.
    EXPECT_EQ(hint.Duration(), 0.5s);
}

TEST_F(LevelWidgets, AHandHintIsAsLargeAsItsSpriteAndItsShadowTurnsAboutTheFingertip) {
    const Vec2 drawn(152, 192);  // The hand sprite, in canvas units.
    for (const auto& hint :
         CreateHints<TapHandTutorial, TapAndHoldHandTutorial, SlideHandTutorial, EightSlideHandTutorial>()) {
        RectTransform& hand = hint->GetNode().FindDescendant("Hand")->Require<RectTransform>();
        RectTransform& shadow = hint->GetNode().FindDescendant("Shadow")->Require<RectTransform>();
        EXPECT_EQ(hint->HandSize(), drawn);
        EXPECT_EQ(shadow.Size(), drawn);

        // Sizes and pivots are spoiled on purpose, so that the checks after OnSpawn() show what it
        // sets anew and not what was there before.
        hand.SetSize({10, 10});
        shadow.SetSize({10, 10});
        hand.SetPivot({0.2f, 0.7f});
        shadow.SetPivot({0.5f, 0.5f});
        hint->OnSpawn();
        EXPECT_EQ(hint->HandSize(), drawn);
        EXPECT_EQ(shadow.Size(), drawn);
        // OnSpawn() copies the pivot from the hand to the shadow and leaves the hand's own as it
        // is, so the two keep turning about the same point.
        EXPECT_EQ(shadow.Pivot(), Vec2(0.2f, 0.7f));
        EXPECT_EQ(hand.Pivot(), Vec2(0.2f, 0.7f));
    }
}

TEST_F(LevelWidgets, FeedbacksGoAwayByThemselves) {
    auto& feedbacks = Service<FeedbackService>();
    feedbacks.Show<EmojiFeedback>();
    feedbacks.Show<TextFeedback>();
    feedbacks.Show<ToastFeedback>();
    GetHand().Wait(2s);
    // After 2 s the toast is the one feedback left, so a search for the base type finds it. The
    // next check is needed because two null results would be equal as well.
    EXPECT_EQ(feedbacks.Get<BaseFeedback>(), feedbacks.Get<ToastFeedback>());
    EXPECT_NE(feedbacks.Get<ToastFeedback>(), nullptr);
    GetHand().Wait(1s);
    // Inactive ones are searched too: a feedback that is merely hidden would still be found.
    EXPECT_THAT(Scenes::FindAll<BaseFeedback>(Inactive::Include), testing::IsEmpty());
}

TEST_F(LevelWidgets, EveryGaugesPointerReachesItsTarget) {
    auto& gauges = Service<IndicatorService>();
    gauges.ShowIndicator<IndicatorRoundHandler>();
    // The round gauge moves by itself; the two vertical ones below need MovePointer() or MoveUp()
    // first.
    EXPECT_TRUE(Soon([&] { return gauges.GetIndicator<IndicatorRoundHandler>()->IsPointerOnTarget(); }));

    gauges.ShowIndicator<IndicatorVerticalHandler>();
    auto& sweep = *gauges.GetIndicator<IndicatorVerticalHandler>();
    sweep.MovePointer();
    // The sweep has to start off its target, else the wait that follows would prove no movement.
    EXPECT_FALSE(sweep.IsPointerOnTarget());
    EXPECT_TRUE(Soon([&] { return sweep.IsPointerOnTarget(); }));

    gauges.ShowIndicator<IndicatorVerticalFillHandler>();
    auto& hold = *gauges.GetIndicator<IndicatorVerticalFillHandler>();
    hold.MoveUp();
    EXPECT_TRUE(Soon([&] { return hold.GetProgress() > 0; }));
}

}  // namespace
}  // namespace App
