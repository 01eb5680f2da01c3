/*
 * Runs one tween or sequence through time: Advance adds the frame time and, once the delay is
 * over, Seek turns the time into a loop and an eased progress. A tween hands that progress to its
 * track, while a sequence passes it through SeekItems to its items, which are states like itself.
 * Callbacks may kill or restart the very state that is running, so IsAlive, `completed` and
 * `cursor` are checked again after them.
 */
#include "engine/tween/tween_state.h"

#include <algorithm>
#include <ranges>
#include <utility>

#include "engine/base/errors.h"

namespace Engine {
namespace {

/// Sums of frame times fall just short of round durations; without this a tween would take one frame too many.
constexpr float kTimeTolerance = 1e-5f;

}  // namespace

bool TweenState::IsAlive() const {
    return !killed && target && (!id || *id) && (!owner || *owner);
}

float TweenState::TotalDuration() const {
    return loops == Tween::kForever ? kInfinity : duration * static_cast<float>(loops);
}

void TweenState::Advance(float delta) {
    elapsed += delta;
    if (elapsed + kTimeTolerance < delay) return;
    // Must come before TotalDuration is read, because a speed sets the duration here.
    Begin();
    const float time = std::max(elapsed - delay, 0.0f);
    Seek(time + kTimeTolerance >= TotalDuration() ? TotalDuration() : time);
}

void TweenState::Complete() {
    if (loops == Tween::kForever || completed) return;
    Begin();
    Seek(TotalDuration());
}

void TweenState::Restart() {
    // `begun` stays set, so the start value is not read again and onStart is not called again.
    Rewind();
    elapsed = 0.0f;
    paused = false;
}

void TweenState::Kill() {
    killed = true;
    for (const Item& item : items) item.tween->Kill();
    WakeWaiters();
}

float TweenState::Insert(float at, TweenState& tween) {
    const float start = at + tween.delay;
    tween.nested = true;
    // The time line needs a fixed length now, but a speed gives one only when the track begins.
    tween.speed.reset();
    if (tween.loops == Tween::kForever) tween.loops = 1;
    items.insert(std::ranges::upper_bound(items, start, {}, &Item::start), {start, &tween});
    duration = std::max(duration, start + tween.TotalDuration());
    return start;
}

void TweenState::Begin() {
    if (begun || !IsAlive()) return;
    begun = true;
    Call(onStart);
    if (!track || !IsAlive()) return;
    const float length = track->Begin(relative);
    if (speed) duration = *speed > 0.0f ? length / *speed : 0.0f;
}

void TweenState::Seek(float time) {
    Begin();
    if (!IsAlive()) return;

    const bool atEnd = time >= TotalDuration();
    const float cycles = duration > 0.0f ? time / duration : 0.0f;
    // With a duration of 2 and 3 loops, time 5 is loop 2 at 0.5. Time 6 has to be loop 2 at 1,
    // since loop 3 at 0 would jump back to the start.
    const int newLoop = atEnd ? loops - 1 : ToInt(cycles);
    const auto isBackward = [this](int index) { return loopType == LoopType::Yoyo && index % 2 == 1; };
    float fraction = atEnd ? 1.0f : cycles - static_cast<float>(newLoop);
    if (isBackward(newLoop)) fraction = 1.0f - fraction;
    const float progress = curve ? curve->Evaluate(fraction) : EvaluateEase(ease, fraction);

    if (track) {
        track->Apply(loopType == LoopType::Incremental ? progress + static_cast<float>(newLoop) : progress);
    } else {
        // A long frame must not skip the callbacks of the loops it jumps over.
        for (; loop < newLoop && IsAlive(); ++loop) {
            if (!isBackward(loop)) SeekItems(duration);
            if (!isBackward(loop + 1)) SeekItems(kBeforeStart);
        }
        SeekItems(Clamp01(progress) * duration);
    }
    loop = newLoop;

    // An onUpdate that restarts the tween clears `completed`, and onComplete is then left out.
    const bool completes = atEnd && !completed;
    completed = atEnd;
    Call(onUpdate);
    if (!completes || !completed) return;
    Call(onComplete);
    if (completed) WakeWaiters();  // The callback may have restarted it.
}

void TweenState::SeekItems(float time) {
    const float from = std::exchange(cursor, time);
    if (time >= from) {
        // By index and by value: a callback may add to the sequence.
        for (std::size_t i = 0; i < items.size() && cursor == time && IsAlive(); ++i) {
            const auto [start, tween] = items[i];
            const float end = start + tween->TotalDuration();
            // From cursor 1 to time 3, an item over 0 to 1 is passed by, one over 1 to 2 gets its
            // end, and one over 2 to 4 gets its time 1. The cursor starts below 0 so that an item
            // of no length at 0 is reached too.
            if (start <= time && end > from) tween->Seek(time >= end ? tween->TotalDuration() : time - start);
        }
        return;
    }
    // Later items are undone first, so that the earliest one on a shared property has the last
    // word.
    for (const auto& [start, tween] : items | std::views::reverse) {
        if (start > time) {
            if (start <= from) tween->Rewind();
        } else if (start + tween->TotalDuration() > time) {
            tween->Seek(time - start);
        }
    }
}

void TweenState::Rewind() {
    // Before it has begun, the track has no start value to go back to.
    if (!begun || !IsAlive()) return;
    if (track) track->Apply(0.0f);
    SeekItems(kBeforeStart);
    loop = 0;
    completed = false;
}

void TweenState::Call(const Tween::Callback& callback) const {
    if (callback && IsAlive()) Guarded(callback);
}

void TweenState::WakeWaiters() {
    // Emptied before waking, so a source is completed just once and a later wait needs a new one.
    if (const auto source = std::exchange(finished, std::nullopt)) source->SetResult();
}

}  // namespace Engine
