/*
 * Plays the states of an animator and moves between them as its parameters allow. Game code sets
 * parameters; once a frame, in the animation phase, the system advances each enabled animator,
 * which takes at most one transition, moves its clock on and applies the tracks of its current
 * state. The parameters must be known and the tracks bound before the first advance.
 */
#include "engine/animation/animator.h"

#include "engine/assets/fields.h"
#include "engine/scene/runtime.h"

namespace Engine {

/// Poses everything after the frame's logic and tweens, and before the late hooks.
class AnimatorSystem final : public System {
public:
    void Run(Phase phase) override {
        if (phase != Phase::Animation) return;
        // Nothing in `Advance` may enable or disable an animator, since that changes the list
        // under this loop.
        for (Animator* animator : running) animator->Advance(Time::Delta());
    }

    std::vector<Animator*> running;
};

namespace {

template <class Parameters>
auto& Parameter(Parameters& parameters, std::string_view name) {
    // An unknown name throws, so a misspelt one does not quietly add a parameter that no
    // transition looks at.
    const auto found = parameters.find(name);
    if (found == parameters.end()) throw std::invalid_argument("The animator has no parameter " + std::string(name));
    return found->second;
}

}  // namespace

REGISTER_TYPE(Animator);

void Animator::Transition::Describe(Fields<Transition>& f) {
    f.Required("to", &Transition::to);
    f.Optional("trigger", &Transition::trigger);
    f.Optional("when", &Transition::when);
    f.Optional("unless", &Transition::unless);
    f.Optional("blend", &Transition::blend);
}

void Animator::State::Describe(Fields<State>& f) {
    f.Optional("name", &State::name);
    f.Optional("timeParameter", &State::timeParameter);
    f.Optional("loop", &State::loop);
    f.Optional("tracks", &State::tracks);
    f.Optional("transitions", &State::transitions);
}

float Animator::State::Length() const {
    float length = 0.0f;
    for (const AnimationTrack& track : tracks) length = std::max(length, track.Length());
    return length;
}

void Animator::Describe(Fields<Animator>& f) {
    const Animator& self = f.Self();
    f.Optional("speed", &Animator::speed_);
    f.Required("states", &Animator::states_);
    f.Check(!self.states_.empty(), "states", "an animator needs at least one state");
    for (const State& state : self.states_) {
        for (const Transition& transition : state.transitions) {
            // `IndexOf` gives the number of states for an unknown name. Checking here lets
            // `TryTake` enter the result without a test.
            f.Check(self.IndexOf(transition.to) < self.states_.size(), "states", "no state is named " + transition.to);
        }
    }
}

float Animator::GetFloat(std::string_view name) const {
    return Parameter(parameters_, name);
}

void Animator::SetFloat(std::string_view name, float value) {
    Parameter(parameters_, name) = value;
}

void Animator::OnLoaded() {
    for (const State& state : states_) {
        // The mere access adds the parameter with the value 0. Fields that were left out add an
        // empty name, which is erased at the end.
        parameters_[state.timeParameter];
        for (const Transition& transition : state.transitions) {
            for (const auto& name : {transition.trigger, transition.when, transition.unless}) parameters_[name];
        }
    }
    parameters_.erase("");
}

void Animator::OnCreate() {
    for (State& state : states_) {
        for (AnimationTrack& track : state.tracks) {
            if (track.Bind(GetNode())) continue;
            throw ContentError(GetNode().Path(), "Animator.states", "nothing to animate at " + track.NodeName());
        }
    }
}

void Animator::OnEnable() {
    Runtime::Use<AnimatorSystem>().running.push_back(this);
    // Enabling starts again at the first state, without a blend; the parameters keep their values.
    Enter(0, 0.0f);
}

void Animator::OnDisable() {
    std::erase(Runtime::Use<AnimatorSystem>().running, this);
}

std::size_t Animator::IndexOf(std::string_view state) const {
    return static_cast<std::size_t>(std::ranges::find(states_, state, &State::name) - states_.begin());
}

// Captures the pose as it is now, so a blend that is cut short by another goes on from its halfway
// pose. Without a blend the weight is 1 and no capture is needed. Resetting `shown_` makes the
// next advance apply the new state even at the same time and weight.
void Animator::Enter(std::size_t state, float blend) {
    current_ = state;
    elapsed_ = 0.0f;
    blend_ = blend;
    shown_.reset();
    if (blend <= 0.0f) return;
    for (AnimationTrack& track : states_[current_].tracks) track.Capture();
}

bool Animator::TryTake(const Transition& transition) {
    const auto& [to, trigger, when, unless, blend] = transition;
    // A transition without conditions waits until the state has played for its full length, which
    // also ends a looping state after one round.
    if (trigger.empty() && when.empty() && unless.empty() && elapsed_ < states_[current_].Length()) return false;
    if (!when.empty() && GetFloat(when) == 0.0f) return false;
    if (!unless.empty() && GetFloat(unless) != 0.0f) return false;
    // Tested last because the test uses the trigger up: one that is set while `when` does not hold
    // yet stays set until it does.
    if (!trigger.empty() && std::exchange(Parameter(parameters_, trigger), 0.0f) == 0.0f) return false;
    Enter(IndexOf(to), blend);
    return true;
}

void Animator::Advance(float delta) {
    for (const Transition& transition : states_[current_].transitions) {
        // The first that can be taken wins. The loop has to end there, as the rest belong to the
        // state just left.
        if (TryTake(transition)) break;
    }
    elapsed_ += delta * speed_;

    const State& state = states_[current_];
    const float length = state.Length();
    // With a time parameter the pose follows its value: 0.25 in a state of 2 s shows the pose at
    // 0.5 s. `elapsed_` still drives the blend and the end of the state.
    float time = state.timeParameter.empty() ? elapsed_ : GetFloat(state.timeParameter) * length;
    // Looping over 2 s, an elapsed 5 becomes 1. A state whose only key is at 0 has no length to
    // repeat and is clamped to 0.
    time = state.loop && length > 0.0f ? Repeat(time, length) : Clamp(time, 0.0f, length);
    const float weight = blend_ > 0.0f ? EvaluateEase(Ease::InOutSine, elapsed_ / blend_) : 1.0f;
    // With time and weight unchanged nothing is written, so a state that has played out leaves its
    // nodes to others.
    if (std::exchange(shown_, Vec2(time, weight)) == Vec2(time, weight)) return;
    for (const AnimationTrack& track : state.tracks) track.Apply(time, weight);
}

}  // namespace Engine
