#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/tween/animation_curve.h"
#include "engine/tween/tween.h"

namespace Engine {

/// What a tween changes.
class TweenTrack {
public:
    virtual ~TweenTrack() = default;

    /// Reads the start value and gives the length of the way.
    virtual float Begin(bool relative) = 0;
    /// 0 is the start and 1 the end; overshooting eases and incremental loops go beyond.
    virtual void Apply(float progress) = 0;
};

/// One tween or sequence in the pool. Times are seconds from the end of the delay.
struct TweenState {
    struct Item {
        float start = 0.0f;
        TweenState* tween = nullptr;  ///< Lives as long as the sequence.
    };
    static constexpr float kBeforeStart = -1.0f;

    /// Neither killed nor left behind by an object it is bound to.
    bool IsAlive() const;
    bool AnswersTo(const Object* key) const { return key && (target.Get() == key || (id && id->Get() == key)); }
    float TotalDuration() const;

    void Advance(float delta);
    void Complete();
    void Restart();
    void Kill();
    /// Takes `tween` into this sequence, at `at` plus its delay, and gives that time.
    float Insert(float at, TweenState& tween);

    std::uint64_t serial = 0;  ///< 0 while the slot is free.
    Tween::Target target;
    std::optional<Tween::Target> id, owner;
    std::unique_ptr<TweenTrack> track;
    std::vector<Item> items;  ///< By start time.
    float joinTime = 0.0f;

    float duration = 0.0f;
    float delay = 0.0f;
    std::optional<float> speed;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    std::optional<AnimationCurve> curve;
    bool relative = false;
    bool keepAlive = false;
    Tween::Callback onStart, onUpdate, onComplete;
    std::optional<CompletionSource<>> finished;  ///< Made for the first waiter.

    float elapsed = 0.0f;  ///< Delay included.
    float cursor = kBeforeStart;
    int loop = 0;
    bool begun = false;
    bool completed = false;
    bool paused = false;
    bool nested = false;
    bool killed = false;

private:
    void Begin();
    void Seek(float time);
    void SeekItems(float time);
    void Rewind();
    void Call(const Tween::Callback& callback) const;
    void WakeWaiters();
};

}  // namespace Engine
