/*
 * Gathers injected input between frames and publishes it once per frame, in the input phase. The
 * `Inject` calls for fingers go through `Queue` into a list of pending events, while wheel, text
 * and keys collect in `gathered`. `Run` then swaps `gathered` into `current`, moves the axes,
 * drops finished touches, applies the pending events and fires the finger events. The getters read
 * that state, so the answers about touches, wheel and typing hold for the whole frame; held keys
 * and the pointer change as soon as they are injected.
 */
#include "engine/input/input.h"

#include <set>

#include "engine/host/device.h"
#include "engine/host/screen.h"
#include "engine/scene/runtime.h"

namespace Engine {
namespace {

constexpr float kPinchPerNotch = 1.12f;
constexpr float kAxisSpeed = 3;  // Full range per second.

struct FingerEvent {
    TouchPhase phase;
    int id;
    Vec2 position;
};

/// What is gathered between two frames and holds for one.
struct Transient {
    float wheel = 0;
    std::string text;
    std::vector<Key> editingKeys;
    std::set<Key> pressedKeys;
};

// All of the state behind `Input`, which itself holds none.
struct InputSystem : System {
    void Run(Phase phase) override {
        if (phase != Phase::Input) return;
        current = std::exchange(gathered, {});
        const Vec2 raw = Input::RawAxes();
        // Unscaled time keeps the axes moving while the game's time is slowed. From rest, full
        // range takes a third of a second.
        for (const int axis : {0, 1})
            axes[axis] = MoveTowards(axes[axis], raw[axis], kAxisSpeed * Time::UnscaledDelta());

        // Touches that ended were listed for the previous frame. They must go before the pending
        // events are applied, or a new press with the same id would be held back.
        std::erase_if(touches, [](const Touch& touch) { return touch.IsOver(); });
        for (Touch& touch : touches) {
            touch.phase = TouchPhase::Stationary;
            touch.delta = {};
        }
        ApplyPending();

        for (const Touch& touch : touches) {
            if (touch.phase == TouchPhase::Began) fingerDown.Fire(touch);
            fingerUpdate.Fire(touch);
            if (touch.IsOver()) fingerUp.Fire(touch);
        }
    }

    /// A touch that has begun or ended in this frame takes nothing more: the rest of its events wait.
    void ApplyPending() {
        // The list is emptied first because waiting events are pushed back onto it during the
        // loop. A press and release injected together give Began in this frame and Ended in the
        // next, and a second press after them begins one frame later still.
        for (const FingerEvent& event : std::exchange(pending, {})) {
            const auto touch = std::ranges::find(touches, event.id, &Touch::id);
            if (touch == touches.end()) {
                // Drops moves of a mouse with no button down, and the ends of touches that are
                // already gone.
                if (event.phase != TouchPhase::Began) continue;
                const bool overInterface = Input::IsOverInterface(event.position);
                touches.push_back({event.id, TouchPhase::Began, event.position, {}, event.position, overInterface});
            } else if (touch->phase == TouchPhase::Began || touch->IsOver()) {
                pending.push_back(event);
            } else {
                Advance(*touch, event);
            }
        }
    }

    static void Advance(Touch& touch, const FingerEvent& event) {
        // A second press without a release between counts as a move of the same touch.
        touch.phase = event.phase == TouchPhase::Began ? TouchPhase::Moved : event.phase;
        // A cancelled touch keeps its last position.
        if (event.phase == TouchPhase::Canceled) return;
        // Adds up over several events in a frame: from 10 to 14 and then to 20 gives 10.
        touch.delta += event.position - std::exchange(touch.position, event.position);
        // A finger that came back to where it was has not moved, as far as this frame can tell.
        if (!touch.IsOver() && touch.delta == Vec2(0)) touch.phase = TouchPhase::Stationary;
    }

    void Queue(TouchPhase phase, int id, Vec2 position) {
        // Further fingers do not pull the pointer away from the first one.
        if (touches.empty() || touches.front().id == id) pointer = position;
        // Replaces the previous move with the latest, so a fast mouse does not fill the list. Only
        // the last entry may be replaced, since the order of presses and releases must stay.
        const bool continuesMove = phase == TouchPhase::Moved && !pending.empty() && pending.back().id == id &&
                                   pending.back().phase == TouchPhase::Moved;
        if (continuesMove) pending.pop_back();
        pending.push_back({phase, id, position});
    }

    std::vector<FingerEvent> pending;
    std::vector<Touch> touches;
    Vec2 pointer = Screen::Size() * 0.5f;
    Transient gathered, current;
    std::set<Key> heldKeys;
    Vec2 axes;
    bool isTextInputActive = false;
    std::function<bool(Vec2)> interfaceTest;
    Event<const Touch&> fingerDown, fingerUpdate, fingerUp;
};

InputSystem& State() {
    return Runtime::Use<InputSystem>();
}

}  // namespace

Vec2 Touch::ScaledDelta() const {
    // On a screen 1920 high, a delta of 100 pixels counts as 50.
    return delta * (static_cast<float>(Screen::kDefaultHeight) / Screen::Height());
}

std::span<const Touch> Input::Touches() {
    return State().touches;
}

const Touch* Input::FindTouch(int id) {
    const auto touches = Touches();
    const auto found = std::ranges::find(touches, id, &Touch::id);
    return found == touches.end() ? nullptr : &*found;
}

Vec2 Input::PointerPosition() {
    return State().pointer;
}

float Input::Wheel() {
    return State().current.wheel;
}

std::optional<Pinch> Input::CurrentPinch() {
    if (Wheel() != 0 && !IsOverInterface(PointerPosition())) {
        // Two notches away from the user scale by 1.12 squared, about 1.25, and two towards them
        // by the inverse.
        return Pinch{std::pow(kPinchPerNotch, Wheel()), PointerPosition()};
    }
    std::vector<Touch> fingers;
    std::ranges::remove_copy_if(Touches(), std::back_inserter(fingers), &Touch::startedOverInterface);
    // With more than two fingers, the first two that came down make the pinch.
    if (fingers.size() < 2) return std::nullopt;

    const Vec2 span = fingers[1].position - fingers[0].position;
    // Taking back both deltas gives the span of the previous frame. Fingers that went from 100 to
    // 110 pixels apart scale by 1.1; a span of zero on either side leaves the scale at 1.
    const float now = glm::length(span), before = glm::length(span - fingers[1].delta + fingers[0].delta);
    return Pinch{now > 0 && before > 0 ? now / before : 1, fingers[0].position + span * 0.5f};
}

Event<const Touch&>& Input::FingerDown() {
    return State().fingerDown;
}

Event<const Touch&>& Input::FingerUpdate() {
    return State().fingerUpdate;
}

Event<const Touch&>& Input::FingerUp() {
    return State().fingerUp;
}

bool Input::IsOverInterface(Vec2 position) {
    // With no test set, nothing counts as interface.
    return State().interfaceTest && State().interfaceTest(position);
}

void Input::SetInterfaceTest(std::function<bool(Vec2)> test) {
    State().interfaceTest = std::move(test);
}

void Input::SetTextInputActive(bool active) {
    State().isTextInputActive = active;
}

bool Input::IsTextInputActive() {
    return State().isTextInputActive;
}

const std::string& Input::TypedText() {
    return State().current.text;
}

std::span<const Key> Input::EditingKeys() {
    return State().current.editingKeys;
}

bool Input::IsKeyHeld(Key key) {
    return State().heldKeys.contains(key);
}

bool Input::WasKeyPressed(Key key) {
    return State().current.pressedKeys.contains(key);
}

Vec2 Input::RawAxes() {
    const auto held = [](Key arrow, char letter) { return IsKeyHeld(arrow) || IsKeyHeld(Key{letter}); };
    // Opposite keys cancel out. A diagonal is (1, 1) and so longer than 1.
    return {held(Key::Right, 'd') - held(Key::Left, 'a'), held(Key::Up, 'w') - held(Key::Down, 's')};
}

Vec2 Input::Axes() {
    return State().axes;
}

void Input::InjectDown(int id, Vec2 position) {
    State().Queue(TouchPhase::Began, id, position);
}

void Input::InjectMove(int id, Vec2 position) {
    State().Queue(TouchPhase::Moved, id, position);
}

void Input::InjectUp(int id, Vec2 position) {
    State().Queue(TouchPhase::Ended, id, position);
}

void Input::CancelTouches() {
    // Presses still waiting are forgotten and never show. The touches that are listed end as
    // Canceled when the next frame applies the list.
    State().pending.clear();
    for (const Touch& touch : Touches()) State().pending.push_back({TouchPhase::Canceled, touch.id, touch.position});
}

void Input::InjectWheel(float notches) {
    State().gathered.wheel += notches;
}

void Input::InjectText(std::string_view text) {
    if (IsTextInputActive()) State().gathered.text += text;
}

void Input::InjectKey(Key key, bool down) {
    InputSystem& state = State();
    // Releases count in every mode, so a key held when text input starts does not stay held.
    if (!down) {
        state.heldKeys.erase(key);
    } else if (state.isTextInputActive) {
        // Printable keys are left out here, because they arrive as text through `InjectText`.
        if (key < Key::Space) state.gathered.editingKeys.push_back(key);
    } else if (Device::IsDevelopment() && state.heldKeys.insert(key).second) {
        state.gathered.pressedKeys.insert(key);
    }
}

}  // namespace Engine
