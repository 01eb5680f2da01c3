#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/base/event.h"
#include "engine/base/time.h"

namespace Engine {

class Container;
class Scheduler;
class World;
struct AssetStore;

/// Where in a frame the systems run:
/// **Input**, fixed steps (start and physics hooks, **Physics**), start hooks, frame hooks, container ticks, tasks,
/// **Tweens**, **Animation**, late hooks, **Late**, **Draw**, end-of-frame tasks, deferred destruction.
enum class Phase { Input, Physics, Tweens, Animation, Late, Draw };

/// An engine service that lives as long as the runtime: after every node, container and asset.
class System {
public:
    virtual ~System() = default;
    virtual void Run(Phase) {}
};

/// One running game: its clocks, scenes, tasks, assets and systems. There is one at a time, and the engine's static
/// interfaces all reach it. By itself it needs no window, GPU or sound device.
class Runtime {
public:
    struct Options {
        /// The calendar time at the start of a stepped clock. None: the system's clock.
        std::optional<WallTime> steppedClock;
        std::uint64_t seed = 0;
    };

    /// A stepped clock that starts now, and seed 0.
    Runtime();
    explicit Runtime(const Options& options);
    ~Runtime();
    Runtime(const Runtime&) = delete;

    static Runtime& Current();
    static bool Exists();

    /// Runs one frame that took `elapsed`.
    void Step(Seconds elapsed = Seconds(1.f / 60));
    /// Runs frames of 1/60 s.
    void StepFor(Seconds duration);

    /// Calls the components' pause hook, then fires `PauseChanged`.
    void SetPaused(bool paused);
    bool IsPaused() const { return isPaused_; }
    Event<bool> PauseChanged;

    /// The parent of every scene's container. The application binds the platform's services here.
    Container& RootContainer() { return *root_; }

    /// The system of this class, which is made at first use.
    template <class S>
    static S& Use() {
        S* found = Find<S>();
        return found ? *found : Install(std::make_unique<S>());
    }
    template <class S>
    static S* Find() {
        return static_cast<S*>(FindSystem(typeid(S)));
    }
    /// Supplies the system `S`, or a class derived from it, before its first use.
    template <class S>
    static S& Install(std::unique_ptr<S> system) {
        return static_cast<S&>(Current().AddSystem(typeid(S), std::move(system)));
    }

    Scheduler& Waits() { return *scheduler_; }
    AssetStore& Store() { return *store_; }

private:
    friend class World;

    static System* FindSystem(const std::type_info& type);
    System& AddSystem(const std::type_info& type, std::unique_ptr<System> system);
    void RunSystems(Phase phase);
    void RunFixedSteps();

    std::vector<std::pair<const std::type_info*, std::unique_ptr<System>>> systems_;
    std::unique_ptr<AssetStore> store_;
    std::unique_ptr<Scheduler> scheduler_;
    std::shared_ptr<Container> root_;
    std::unique_ptr<World> world_;
    double unsimulated_ = 0;  ///< Scaled seconds that no fixed step has covered yet.
    bool isPaused_ = false;
};

}  // namespace Engine
