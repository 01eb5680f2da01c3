/*
 * Turns the authored fields of a component into one tween on its node and keeps the handle for
 * replaying. Play, Pause and Restart go through Prepared, which builds a tween when none is
 * active, so they also work after the last one was killed. Build picks the tween function by kind,
 * and Way turns the authored value into a change for the three pose kinds.
 */
#include "engine/tween/tween_animation.h"

#include "engine/assets/fields.h"

namespace Engine {

REGISTER_TYPE(TweenAnimation);

void TweenAnimation::Describe(Fields<TweenAnimation>& f) {
    f.Required("kind", &TweenAnimation::kind_);
    f.Required("value", &TweenAnimation::value_);
    f.Optional("duration", &TweenAnimation::duration_);
    f.Optional("delay", &TweenAnimation::delay_);
    f.Optional("ease", &TweenAnimation::ease_);
    f.Optional("loops", &TweenAnimation::loops_);
    f.Optional("loopType", &TweenAnimation::loopType_);
    f.Optional("relative", &TweenAnimation::relative_);
    f.Optional("from", &TweenAnimation::from_);
    f.Optional("autoPlay", &TweenAnimation::autoPlay_);
    f.Optional("vibrato", &TweenAnimation::vibrato_);
    f.Optional("randomness", &TweenAnimation::randomness_);
    f.Optional("fadeOut", &TweenAnimation::fadeOut_);
    f.Action("Play", &TweenAnimation::Play);
    f.Action("Pause", &TweenAnimation::Pause);
    f.Action("Restart", &TweenAnimation::Restart);
}

Tween& TweenAnimation::Prepared() {
    if (tween_.IsActive()) return tween_;
    // KeepAlive lets a completed tween be restarted instead of rebuilt, and Owner ends it with
    // this component even if the node lives on.
    tween_ = Build().Delay(delay_).Loops(loops_, loopType_).Owner(this).KeepAlive();
    if (ease_) tween_.Ease(*ease_);
    if (!autoPlay_) tween_.Pause();
    return tween_;
}

Tween TweenAnimation::Build() {
    Node& node = GetNode();
    const ShakeSettings shake{value_, vibrato_, randomness_, fadeOut_};
    switch (kind_) {
        case Kind::Move:
            return Tween::LocalMove(node, Way(&Node::LocalPosition, &Node::SetLocalPosition), duration_).Relative();
        // Being relative, the angles count as written: a way of 720 degrees is two full turns.
        case Kind::Rotate:
            return Tween::LocalRotate(node, Way(&Node::LocalEulerAngles, &Node::SetLocalEulerAngles), duration_)
                .Relative();
        case Kind::Scale:
            return Tween::Scale(node, Way(&Node::LocalScale, &Node::SetLocalScale), duration_).Relative();
        case Kind::PunchScale:
            return Tween::PunchScale(node, value_, duration_, vibrato_);
        case Kind::ShakePosition:
            return Tween::ShakePosition(node, duration_, shake);
        case Kind::ShakeRotation:
            return Tween::ShakeRotation(node, duration_, shake);
    }
    return {};
}

Vec3 TweenAnimation::Way(Vec3 (Node::*get)() const, void (Node::*set)(Vec3)) {
    const Vec3 authored = (GetNode().*get)();
    const Vec3 way = relative_ ? value_ : value_ - authored;
    // With value 2 on an authored 5 the way is -3, from 5 to 2. With `from_` the node jumps to 2
    // at once, before any delay, and the tween adds 3 to come back.
    if (!from_) return way;
    (GetNode().*set)(authored + way);
    return -way;
}

}  // namespace Engine
