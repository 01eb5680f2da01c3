#pragma once

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace Engine {

/// An authored tween of its node's local pose, which can be paused and restarted any number of times.
class TweenAnimation : public Component {
public:
    enum class Kind { Move, Rotate, Scale, PunchScale, ShakePosition, ShakeRotation };

    static void Describe(Fields<TweenAnimation>& f);

    void Play() { Prepared().Play(); }
    void Pause() { Prepared().Pause(); }
    void Restart() { Prepared().Restart(); }
    bool IsPlaying() const { return tween_.IsPlaying(); }

protected:
    void OnCreate() override { Prepared(); }

private:
    Tween& Prepared();
    Tween Build();
    /// The change that the tween makes. With `from` the node is put at `value` and the way leads back.
    Vec3 Way(Vec3 (Node::*get)() const, void (Node::*set)(Vec3));

    Kind kind_ = Kind::Move;
    Vec3 value_;
    Seconds duration_ = 1s;
    Seconds delay_{};
    std::optional<Ease> ease_;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    bool relative_ = false;
    bool from_ = false;
    bool autoPlay_ = true;
    int vibrato_ = ShakeSettings().vibrato;
    float randomness_ = ShakeSettings().randomness;
    bool fadeOut_ = true;
    Tween tween_;
};

}  // namespace Engine
