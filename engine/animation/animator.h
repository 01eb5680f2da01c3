#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/animation_track.h"
#include "engine/scene/component.h"

namespace Engine {

/// A state machine whose states are keyed clips for its node and the nodes below. A state plays with the clock or is
/// scrubbed by a float parameter. It starts in its first state whenever it is enabled, and writes to the nodes only in
/// frames in which its time has moved.
class Animator : public Component {
public:
    static void Describe(Fields<Animator>& f);

    /// The parameters are those that the states and transitions name. Using any other throws std::invalid_argument.
    bool HasParameter(std::string_view name) const { return parameters_.contains(name); }
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    void SetBool(std::string_view name, bool value) { SetFloat(name, value ? 1.0f : 0.0f); }
    /// Stays set until a transition takes it.
    void SetTrigger(std::string_view name) { SetBool(name, true); }

    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    const std::string& CurrentState() const { return states_[current_].name; }

protected:
    void OnLoaded() override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimatorSystem;

    /// Taken when its trigger or condition holds; with neither, when the clip has played once.
    struct Transition {
        static void Describe(Fields<Transition>& f);

        std::string to, trigger, when, unless;
        float blend = 0.0f;  ///< Seconds.
    };

    struct State {
        static void Describe(Fields<State>& f);
        float Length() const;

        std::string name;
        std::string timeParameter;  ///< From 0 at the clip's start to 1 at its end.
        bool loop = false;
        std::vector<AnimationTrack> tracks;
        std::vector<Transition> transitions;
    };

    std::size_t IndexOf(std::string_view state) const;
    void Enter(std::size_t state, float blend);
    bool TryTake(const Transition& transition);
    void Advance(float delta);

    std::vector<State> states_;
    std::map<std::string, float, std::less<>> parameters_;
    float speed_ = 1.0f;

    std::size_t current_ = 0;
    float elapsed_ = 0.0f;
    float blend_ = 0.0f;
    std::optional<Vec2> shown_;  ///< The clip time and blend weight that the nodes show.
};

}  // namespace Engine
