#include "engine/tween/tween.h"

#include "engine/tween/tween_system.h"

namespace Engine {
namespace {

std::vector<Tween> TweensOf(Tween::Target key) {
    const auto* system = Runtime::Find<TweenSystem>();
    return system ? system->FindAll(key.Get()) : std::vector<Tween>();
}

Tween StartEmpty(Tween::Target target) {
    return Runtime::Use<TweenSystem>().Start(target, nullptr, 0s).Ease(Ease::Linear);
}

}  // namespace

Tween Tween::After(Target target, Seconds delay, Callback callback) {
    return StartEmpty(target).Delay(delay).OnComplete(std::move(callback));
}

void Tween::KillAll(Target key, bool complete) {
    for (Tween tween : TweensOf(key)) tween.Kill(complete);
}

void Tween::PauseAll(Target key) {
    for (Tween tween : TweensOf(key)) tween.Pause();
}

void Tween::PlayAll(Target key) {
    for (Tween tween : TweensOf(key)) tween.Play();
}

void Tween::RestartAll(Target key) {
    for (Tween tween : TweensOf(key)) tween.Restart();
}

bool Tween::IsTweening(Target key) {
    return std::ranges::any_of(TweensOf(key), &Tween::IsPlaying);
}

Tween Tween::Ease(Engine::Ease ease) {
    if (auto* state = State()) state->ease = ease;
    return *this;
}

Tween Tween::Ease(const AnimationCurve& curve) {
    if (auto* state = State()) state->curve = curve;
    return *this;
}

Tween Tween::Delay(Seconds delay) {
    if (auto* state = State()) state->delay = std::max(delay.count(), 0.0f);
    return *this;
}

Tween Tween::Loops(int count, LoopType type) {
    if (auto* state = State()) {
        state->loops = count < 0 ? kForever : std::max(count, 1);
        state->loopType = type;
    }
    return *this;
}

Tween Tween::Relative() {
    if (auto* state = State()) state->relative = true;
    return *this;
}

Tween Tween::Speed(float unitsPerSecond) {
    if (auto* state = State()) state->speed = unitsPerSecond;
    return *this;
}

Tween Tween::Id(Target id) {
    if (auto* state = State()) state->id = id;
    return *this;
}

Tween Tween::Owner(Target owner) {
    if (auto* state = State()) state->owner = owner;
    return *this;
}

Tween Tween::KeepAlive() {
    if (auto* state = State()) state->keepAlive = true;
    return *this;
}

Tween Tween::OnStart(Callback callback) {
    if (auto* state = State()) state->onStart = std::move(callback);
    return *this;
}

Tween Tween::OnUpdate(Callback callback) {
    if (auto* state = State()) state->onUpdate = std::move(callback);
    return *this;
}

Tween Tween::OnComplete(Callback callback) {
    if (auto* state = State()) state->onComplete = std::move(callback);
    return *this;
}

void Tween::Play() {
    if (auto* state = State()) state->paused = false;
}

void Tween::Pause() {
    if (auto* state = State()) state->paused = true;
}

void Tween::Restart() {
    if (auto* state = State(); state && !state->nested) state->Restart();
}

void Tween::Kill(bool complete) {
    auto* state = State();
    if (!state || state->nested) return;
    if (complete) state->Complete();
    state->Kill();
}

bool Tween::IsActive() const {
    return State() != nullptr;
}

bool Tween::IsPlaying() const {
    const auto* state = State();
    return state && !state->paused && !state->completed;
}

Task<> Tween::Finished() const {
    auto* state = State();
    if (!state || state->completed) return {};
    if (!state->finished) state->finished.emplace();
    return state->finished->GetTask();
}

TweenState* Tween::State() const {
    auto* system = Runtime::Find<TweenSystem>();
    return system ? system->Find(*this) : nullptr;
}

Sequence::Sequence(Target target) : Tween(StartEmpty(target)) {}

Sequence Sequence::Append(Tween tween) {
    if (auto* state = State()) state->joinTime = state->duration;
    return Join(tween);
}

Sequence Sequence::Join(Tween tween) {
    if (auto* state = State(), *part = tween.State(); state && part) {
        state->joinTime = state->Insert(state->joinTime, *part);
    }
    return *this;
}

Sequence Sequence::Insert(Seconds at, Tween tween) {
    if (auto* state = State(), *part = tween.State(); state && part) state->Insert(std::max(at.count(), 0.0f), *part);
    return *this;
}

Sequence Sequence::AppendInterval(Seconds interval) {
    if (auto* state = State()) {
        state->joinTime = state->duration;
        state->duration += std::max(interval.count(), 0.0f);
    }
    return *this;
}

Sequence Sequence::AppendCallback(Callback callback) {
    const auto* state = State();
    return state ? Append(After(state->target, 0s, std::move(callback))) : *this;
}

Sequence Sequence::InsertCallback(Seconds at, Callback callback) {
    const auto* state = State();
    return state ? Insert(at, After(state->target, 0s, std::move(callback))) : *this;
}

}  // namespace Engine
