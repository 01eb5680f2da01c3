/*
 * Owns the world, root container, scheduler, asset store and systems, and drives them one frame at
 * a time. Step first advances the clocks, then runs hooks, systems and waiting tasks in a fixed
 * order, and ends by letting the world free what was destroyed. The file-level pointer to the
 * running instance is what the static interfaces go through. It is set once the members exist and
 * cleared after the last system is gone, so teardown code can still use it.
 */
#include "engine/scene/runtime.h"

#include <cassert>

#include "engine/assets/asset_store.h"
#include "engine/async/main_thread.h"
#include "engine/async/scheduler.h"
#include "engine/base/random.h"
#include "engine/di/container.h"
#include "engine/scene/world.h"

namespace Engine {
namespace {

Runtime* current = nullptr;

}  // namespace

Runtime::Runtime() : Runtime(Options{std::chrono::system_clock::now()}) {}

Runtime::Runtime(const Options& options)
    : store_(std::make_unique<AssetStore>()),
      scheduler_(std::make_unique<Scheduler>()),
      root_(std::make_shared<Container>()),
      world_(std::make_unique<World>()) {
    assert(!current && "only one runtime at a time");
    current = this;
    // Replaces the whole state, so nothing of an earlier runtime's clocks carries over.
    Time::state_ = {.stepped = options.steppedClock.has_value(), .start = options.steppedClock.value_or(WallTime{})};
    Random::Seed(options.seed);
    MainThread::Open();
}

Runtime::~Runtime() {
    MainThread::Close();
    Coroutine::EndAll();
    world_->DestroyAll();
    root_->Dispose();
    // The destruction hooks and dispose steps may have started more.
    Coroutine::EndAll();
    world_->DestroyAll();
    // Frees the buried objects while the root container, the assets and the systems still exist.
    world_->EndFrame();
    root_.reset();
    *store_ = {};
    while (!systems_.empty()) {
        // Systems go in reverse order of installation. Each is off the list before its destructor
        // runs, so FindSystem cannot return one that is half destroyed.
        const auto last = std::move(systems_.back());
        systems_.pop_back();
    }
    current = nullptr;
}

Runtime& Runtime::Current() {
    assert(current && "there is no runtime");
    return *current;
}

bool Runtime::Exists() {
    return current;
}

void Runtime::Step(Seconds elapsed) {
    Time::State& time = Time::state_;
    ++time.frame;
    // Negative time counts as zero and a long stall is cut to kLongestFrame, which also bounds the
    // fixed steps that one frame has to catch up on.
    time.unscaledDelta = Clamp(elapsed.count(), 0, Time::kLongestFrame);
    time.delta = time.unscaledDelta * time.scale;
    time.unscaledNow += time.unscaledDelta;
    time.now += time.delta;

    RunSystems(Phase::Input);
    RunFixedSteps();
    // Must come before the update hooks, because RunHook passes over components that have not
    // started.
    world_->RunStartHooks();
    world_->RunHook(&Component::OnUpdate);
    Container::TickAll();
    MainThread::RunPosted();
    scheduler_->Poll(Scheduler::Moment::Frame);
    RunSystems(Phase::Tweens);
    RunSystems(Phase::Animation);
    world_->RunStartHooks();  // Nothing is drawn before it has started.
    world_->RunHook(&Component::OnLateUpdate);
    RunSystems(Phase::Late);
    RunSystems(Phase::Draw);
    scheduler_->Poll(Scheduler::Moment::EndOfFrame);
    world_->EndFrame();
}

void Runtime::StepFor(Seconds duration) {
    // Rounds to whole frames: 0.5 s gives 30, and zero or less gives none.
    for (int frames = RoundToInt(duration.count() * 60); frames > 0; --frames) Step();
}

void Runtime::RunFixedSteps() {
    // The remainder carries over to the next frame. If kFixedDelta were 0.02, a remainder of 0.01
    // and a delta of 0.035 would give two steps and leave 0.005. A time scale of zero adds
    // nothing, so no step runs.
    for (unsimulated_ += Time::state_.delta; unsimulated_ >= Time::kFixedDelta; unsimulated_ -= Time::kFixedDelta) {
        world_->RunStartHooks();
        Time::state_.inFixedStep = true;
        world_->RunHook(&Component::OnFixedUpdate);
        RunSystems(Phase::Physics);
        scheduler_->Poll(Scheduler::Moment::FixedStep);
        Time::state_.inFixedStep = false;
    }
}

void Runtime::SetPaused(bool paused) {
    // The flag changes before the hooks run, so they already see the new state. Setting the same
    // state again calls nothing.
    if (std::exchange(isPaused_, paused) == paused) return;
    world_->RunPauseHooks(paused);
    PauseChanged.Fire(paused);
}

System* Runtime::FindSystem(const std::type_info& type) {
    // Looking for a system is allowed without a runtime and finds none, whereas AddSystem is
    // reached through Current, which asserts.
    if (!current) return nullptr;
    for (const auto& [key, system] : current->systems_) {
        if (key == &type) return system.get();
    }
    return nullptr;
}

// The key is the class named at installation, so a derived system is found under its base. The
// returned reference outlasts growth of the list, since the list holds pointers.
System& Runtime::AddSystem(const std::type_info& type, std::unique_ptr<System> system) {
    assert(!FindSystem(type) && "the system is already in use");
    return *systems_.emplace_back(&type, std::move(system)).second;
}

// A system added during the pass lands at the end and still gets this phase.
void Runtime::RunSystems(Phase phase) {
    // By index: a system may bring in another.
    for (std::size_t i = 0; i < systems_.size(); ++i) Guarded([&] { systems_[i].second->Run(phase); });
}

}  // namespace Engine
