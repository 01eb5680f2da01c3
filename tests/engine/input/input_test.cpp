/*
 * Injects raw pointer, wheel and key events and checks what the game sees of them after each step.
 * Events injected between two steps are queued, and a step turns them into touches with at most
 * one change of phase per finger. The pinch, the text and the key states are derived from the same
 * input, filtered by whether a touch began over the interface, by the development flag and by an
 * active text field.
 */
#include "engine/input/input.h"

#include "engine/host/device.h"
#include "tests/support/fixtures.h"

namespace Engine {
namespace {

class InputTest : public Testing::RuntimeTest {
protected:
    // The device settings are shared by the whole process, so they are reset on both sides of a
    // case.
    InputTest() { Device::Reset(); }
    ~InputTest() override { Device::Reset(); }

    /// The phase of the first touch in each frame, until there is none.
    std::vector<TouchPhase> Phases(int mostFrames) {
        std::vector<TouchPhase> phases;
        // Steps before it looks, so events injected before the call appear in the first entry. It
        // also ends when a touch never does, after mostFrames entries.
        for (runtime.Step(); !Input::Touches().empty() && std::ssize(phases) < mostFrames; runtime.Step()) {
            phases.push_back(Input::Touches().front().phase);
        }
        return phases;
    }
};

TEST_F(InputTest, TapsWithinOneFrameAreSpreadOverFrames) {
    Object owner;
    std::string heard;
    Input::FingerDown().Subscribe(&owner, [&](const Touch&) { heard += 'D'; });
    Input::FingerUpdate().Subscribe(&owner, [&](const Touch&) { heard += '-'; });
    Input::FingerUp().Subscribe(&owner, [&](const Touch&) { heard += 'U'; });
    for (int tap = 0; tap < 2; ++tap) {
        Input::InjectDown(0, {10, 10});
        Input::InjectUp(0, {10, 10});
    }

    using enum TouchPhase;
    // Four events arrive at once but take a frame each, so that code looking once per frame misses
    // no tap.
    EXPECT_THAT(Phases(9), testing::ElementsAre(Began, Ended, Began, Ended));
    // The update event also fires in the frames where a finger goes down or up: D- and -U for each
    // tap.
    EXPECT_EQ(heard, "D--UD--U");
}

TEST_F(InputTest, NoMovementIsLostBetweenFrames) {
    Input::InjectMove(0, {1, 1});  // A hovering mouse is no touch.
    Input::InjectDown(0, {10, 10});
    Input::InjectMove(0, {15, 10});
    runtime.Step();
    // The first frame reports where the finger went down. The move to 15 is held back for the next
    // one.
    EXPECT_EQ(Input::Touches()[0].position, Vec2(10, 10));

    Input::InjectMove(0, {20, 30});
    runtime.Step();
    EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Moved);
    // Both moves are merged: from (10, 10) to (20, 30) makes (10, 20).
    EXPECT_EQ(Input::Touches()[0].delta, Vec2(10, 20));

    runtime.Step();
    EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::Touches()[0].delta, Vec2(0));

    Input::CancelTouches();
    EXPECT_THAT(Phases(9), testing::ElementsAre(TouchPhase::Canceled));
}

TEST_F(InputTest, FingersAndTheWheelPinchExceptOverTheInterface) {
    Input::SetInterfaceTest([](Vec2 point) { return point.y > 500; });
    // This finger begins over the interface and is left out, so with the next one there is still
    // only one to pinch with.
    Input::InjectDown(7, {0, 600});
    Input::InjectDown(2, {100, 100});
    runtime.Step();
    EXPECT_FALSE(Input::CurrentPinch());

    Input::InjectDown(1, {200, 100});
    // This step fixes the starting distance of 100. The move then makes it 150, hence the scale of
    // 1.5 about the midpoint.
    runtime.Step();
    Input::InjectMove(1, {250, 100});
    runtime.Step();
    EXPECT_FLOAT_EQ(Input::CurrentPinch().value().scale, 1.5f);
    EXPECT_EQ(Input::CurrentPinch().value().center, Vec2(175, 100));

    Input::CancelTouches();
    // Steps until the cancelled touches are gone, so that they cannot mix with the wheel.
    Phases(9);
    for (const auto& [y, pinches] : {std::pair(100, true), std::pair(600, false)}) {
        // The wheel has no finger, so the position of the mouse decides whether it is over the
        // interface.
        Input::InjectMove(0, {0, y});
        Input::InjectWheel(1);
        runtime.Step();
        EXPECT_EQ(Input::CurrentPinch().value_or(Pinch{}).scale > 1, pinches);
    }
}

TEST_F(InputTest, KeysReachTheGameOnlyInDevelopmentButAlwaysReachATextField) {
    for (const bool development : {false, true}) {
        Device::Reset({.development = development});
        Input::InjectKey(Key::Right, true);
        Input::InjectText("unasked");
        runtime.Step();
        EXPECT_EQ(Input::WasKeyPressed(Key::Right), development);
        EXPECT_EQ(Input::RawAxes().x, development ? 1 : 0);
        // Without an active text field typed text is dropped, in development too.
        EXPECT_EQ(Input::TypedText(), "");
    }
    Device::Reset();
    Input::SetTextInputActive(true);
    Input::InjectText("Zoë");
    Input::InjectKey(Key::Backspace, true);
    runtime.Step();
    EXPECT_EQ(Input::TypedText(), "Zoë");
    EXPECT_THAT(std::vector(Input::EditingKeys().begin(), Input::EditingKeys().end()),
                testing::ElementsAre(Key::Backspace));
}

}  // namespace
}  // namespace Engine
