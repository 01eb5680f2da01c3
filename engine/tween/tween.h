#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/async/task.h"
#include "engine/base/math.h"
#include "engine/base/time.h"
#include "engine/scene/node.h"
#include "engine/tween/ease.h"

namespace Engine {

class AnimationCurve;
class Sequence;
struct TweenState;

enum class LoopType { Restart, Yoyo, Incremental };

enum class Turn {
    Shortest,   ///< Each Euler angle goes the short way round.
    Unwrapped,  ///< The angles are taken as written: 720 is two full turns.
};

struct ShakeSettings {
    Vec3 strength{1.0f};       ///< Per axis, in units or degrees.
    int vibrato = 10;          ///< Swings per second.
    float randomness = 90.0f;  ///< Degrees by which a swing may miss the opposite of the last one.
    bool fadeOut = true;
};

/// A weak reference to a running animation, and the functions that start one.
///
/// A tween plays by itself from the next tween update and ends silently when its target, its owner or its id is
/// destroyed. It reads its start value when it begins, after its delay. Of several tweens on one property the latest
/// wins. Every call on an empty or ended tween does nothing.
class Tween {
public:
    using Callback = std::function<void()>;
    /// A parameter that takes a reference, a pointer or a handle.
    template <class T>
    struct Ref : Handle<T> {
        Ref() = default;
        Ref(T& object) : Handle<T>(&object) {}
        Ref(T* object) : Handle<T>(object) {}
        template <class U>
        Ref(const Handle<U>& handle) : Handle<T>(handle.Get()) {}
    };
    using Target = Ref<const Object>;
    static constexpr int kForever = -1;

    Tween() = default;

    static Tween Move(Ref<Node> node, Vec3 to, Seconds duration);
    static Tween LocalMove(Ref<Node> node, Vec3 to, Seconds duration);
    /// Leaves x and z to others.
    static Tween LocalMoveY(Ref<Node> node, float to, Seconds duration);
    static Tween Scale(Ref<Node> node, Vec3 to, Seconds duration);
    static Tween Scale(Ref<Node> node, float to, Seconds duration) { return Scale(node, Vec3(to), duration); }
    static Tween Rotate(Ref<Node> node, Vec3 eulerAngles, Seconds duration, Turn turn = Turn::Shortest);
    static Tween LocalRotate(Ref<Node> node, Vec3 eulerAngles, Seconds duration, Turn turn = Turn::Shortest);
    /// Turns along the shortest arc to a world rotation.
    static Tween RotateAlongArc(Ref<Node> node, Quat to, Seconds duration);
    /// One arc through the world, `height` above the straight line at its top.
    static Tween Jump(Ref<Node> node, Vec3 to, float height, Seconds duration);
    /// A Catmull-Rom curve from where the node is through the points, at an even pace.
    static Tween Path(Ref<Node> node, std::vector<Vec3> points, Seconds duration);
    static Tween LocalPath(Ref<Node> node, std::vector<Vec3> points, Seconds duration);

    /// Punches and shakes are laid over the local pose just for drawing and taken off before the next frame's logic,
    /// so they never drift, however they overlap or end and whoever else moves the node.
    static Tween PunchScale(Ref<Node> node, Vec3 punch, Seconds duration, int vibrato = 10, float elasticity = 1.0f);
    static Tween ShakePosition(Ref<Node> node, Seconds duration, ShakeSettings settings);
    static Tween ShakeRotation(Ref<Node> node, Seconds duration, ShakeSettings settings);

    /// Any float, Vec2, Vec3 or Color. The functions are called only while `target` lives.
    template <class Type>
    static Tween To(Target target, std::type_identity_t<std::function<Type()>> get,
                    std::type_identity_t<std::function<void(Type)>> set, Type to, Seconds duration);
    /// Hands `set` every value from `from` to `to`.
    static Tween Value(Target target, float from, float to, Seconds duration, std::function<void(float)> set);
    /// `Tween::Property(source, &AudioSource::Volume, &AudioSource::SetVolume, 0.f, 1s)`.
    template <class Pointer, class Getter, class Setter, class Type>
    static Tween Property(const Pointer& target, Getter get, Setter set, Type to, Seconds duration) {
        if (!target) return {};
        auto* object = &*target;
        return To<Type>(
            object, [object, get] { return (object->*get)(); }, [object, set](Type value) { (object->*set)(value); },
            to, duration);
    }
    /// The opacity of anything with `Alpha()` and `SetAlpha()`.
    template <class Pointer>
    static Tween Fade(const Pointer& target, float to, Seconds duration) {
        using Type = std::remove_cvref_t<decltype(*target)>;
        return Property(target, &Type::Alpha, &Type::SetAlpha, to, duration);
    }
    static Tween After(Target target, Seconds delay, Callback callback);

    /// These act on every tween whose target or id is `key`. A tween inside a sequence answers only to the sequence.
    static void KillAll(Target key, bool complete = false);
    static void PauseAll(Target key);
    static void PlayAll(Target key);
    static void RestartAll(Target key);
    static bool IsTweening(Target key);

    /// Out-quad by default; linear for sequences, jumps, punches and shakes.
    Tween Ease(Engine::Ease ease);
    Tween Ease(const AnimationCurve& curve);
    Tween Delay(Seconds delay);
    Tween Loops(int count, LoopType type = LoopType::Restart);
    /// The end value, or a path's points, are added to the start value.
    Tween Relative();
    /// Replaces the duration by the time the way takes at this speed. Not inside a sequence.
    Tween Speed(float unitsPerSecond);
    Tween Id(Target id);
    /// For callbacks that capture an object other than the target: the tween ends with it too.
    Tween Owner(Target owner);
    /// Stays after completing, so that it can be restarted.
    Tween KeepAlive();
    /// When it begins, after its delay.
    Tween OnStart(Callback callback);
    Tween OnUpdate(Callback callback);
    /// Not called for a tween that is killed without completion.
    Tween OnComplete(Callback callback);

    void Play();
    void Pause();
    /// Back to the start value at once, then plays again, delay included.
    void Restart();
    /// With `complete` it first jumps to its end, unless it loops forever.
    void Kill(bool complete = false);

    /// Not yet killed; a paused tween is active.
    bool IsActive() const;
    bool IsPlaying() const;

    /// Done when the tween completes or is killed. `co_await tween` awaits it.
    Task<> Finished() const;
    Task<>::Awaiter operator co_await() const { return Finished().operator co_await(); }

protected:
    friend class Sequence;
    friend class TweenSystem;

    TweenState* State() const;

private:
    Tween(std::uint32_t index, std::uint64_t serial) : index_(index), serial_(serial) {}

    std::uint32_t index_ = 0;
    std::uint64_t serial_ = 0;
};

/// Tweens, pauses and callbacks on one time line. Fill it in the frame that creates it, and set a tween up before
/// adding it: its delay then shifts its start. The options it inherits give back a plain `Tween`, so they go last.
class Sequence : public Tween {
public:
    Sequence() = default;
    /// Starts an empty sequence that ends with `target` and answers to `KillAll(target)`.
    explicit Sequence(Target target);

    Sequence Append(Tween tween);
    /// Starts together with whatever was appended or joined last, be it an interval.
    Sequence Join(Tween tween);
    Sequence Insert(Seconds at, Tween tween);
    Sequence AppendInterval(Seconds interval);
    Sequence AppendCallback(Callback callback);
    Sequence InsertCallback(Seconds at, Callback callback);
};

}  // namespace Engine
