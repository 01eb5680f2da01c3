/*
 * Takes the figures of five benchmarks. Three of them hang a watcher on a Session, which wraps
 * each frame, times it and files the time under the place where the game then stands. The growth
 * one plays on without a watcher and compares two censuses, and the ooze one steps a bare runtime
 * with no session at all. A figure with a fourth value has a limit to meet; one without is only
 * reported.
 */
#include "bench/benchmarks.h"

#include <malloc.h>

#include <thread>

#include "app/playtest/way_through.h"
#include "bench/metered_gpu.h"
#include "bench/session.h"
#include "engine/host/process.h"
#include "engine/host/screen.h"
#include "engine/physics/physics.h"
#include "engine/scene/runtime.h"
#include "engine/scene/template.h"
#include "engine/tween/tween_system.h"
#include "game/content/diseases/ooze/capsule_bone_generator.h"
#include "game/content/diseases/ooze/capsule_generator.h"
#include "game/content/tools/outer_ear/tool_squeeze_pimples.h"

namespace App {
namespace {

constexpr double kFrameMilliseconds = 1000.0 / 60;

/// Drawing every frame of every level would take a quarter of an hour, so a burst of each period is drawn.
constexpr int kBurstPeriod = 450;
// Of every 450 frames the first 20 are drawn, and with the warm-up of 3 below, the 4th to the 20th
// are timed: 17 samples from a burst.
constexpr int kBurstLength = 20;
/// The first frames of a burst upload all that has changed since the last.
constexpr int kBurstWarmUp = 3;

// What is gathered for the lobby or for one organ. The timings come only from drawn frames past
// the warm-up, while `heaviest` takes in every frame there, since the meter also counts what it
// does not draw. Its two numbers are separate maxima and may come from different frames.
struct PlaceRecord {
    Samples milliseconds;
    Samples processorMilliseconds;  ///< Of all threads, which a busy machine hardly changes.
    MeteredGpu::Load heaviest;
};

/// What is alive once the lobby has come to rest.
struct Census {
    // The second way to the lobby comes after the wait because something may have covered the
    // start button meanwhile. Both censuses have to be taken in the same state, or their
    // difference would show the state and not what was left behind.
    static Census Take(Session& session) {
        session.GoToLobby();
        session.GetHand().Wait(10s);
        session.GoToLobby();
        malloc_trim(0);  // The free memory that the allocator keeps swings by more than the growth allowed.
        return {ResidentMegabytes(),
                {{"live objects", Object::LiveCount()},
                 {"tweens", Runtime::Use<TweenSystem>().ActiveCount()},
                 {"tasks", Coroutine::LiveCount()},
                 {"subscriptions", EventBase::LiveCount()}}};
    }

    double megabytes = 0;
    // MeasureGrowth looks each name of the later census up in the earlier one with `at`, so the
    // names must not depend on the state of the game.
    std::map<std::string, double> counts;
};

// Turns the headless start on a stepped clock, which a Session has by default, into one with a
// window and real time. Without a display SDL is given its offscreen driver; the final 0 keeps a
// driver that the environment already names.
void UseWindow(Options& options) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    options.headless = false;
    options.steppedClock.reset();
    options.size = {Screen::kDefaultWidth, Screen::kDefaultHeight};
}

}  // namespace

Figures MeasureStart(const BenchOptions& options) {
    Session session(UseWindow);
    std::optional<double> firstFrame;
    double covered = 0;
    session.Watch([&](const Session::Frame& frame) {
        const double start = WallMilliseconds(), taken = frame();
        // The launch time is handed over by the parent process, which takes it just before it
        // starts this one, so the figure includes the start of the process itself.
        if (!firstFrame) firstFrame = WallMilliseconds() - options.launchTime;
        // A frame that took 6.7 ms sleeps for another 10. One that took longer than 16.7 ms gives
        // a negative duration, for which there is no sleep.
        std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(kFrameMilliseconds - taken));
        // The whole frame with its sleep counts as covered. The sum is taken off the time to the
        // lobby, which would otherwise depend on how long an advert runs.
        if (IsCoveredBySystem()) covered += WallMilliseconds() - start;
    });
    session.Start();
    session.GoToLobby();
    const double lobby = WallMilliseconds() - options.launchTime - covered;

    // The watcher pads each frame with a sleep. Without it, the share below shows how far the
    // paused runtime gives up the processor by itself.
    session.Watch({});
    session.GetRuntime().SetPaused(true);
    const double pauseTime = WallMilliseconds(), processorBefore = ProcessorSeconds();
    while (WallMilliseconds() - pauseTime < 5000) session.GetHand().Wait();
    // Processor seconds times 1000, over wall milliseconds: 0.05 s used in 5000 ms is 0.01,
    // reported as 1 % of a core. Several busy threads can bring it above 100 %.
    const double share = (ProcessorSeconds() - processorBefore) * 1000 / (WallMilliseconds() - pauseTime);

    return {{"start to first frame", *firstFrame / 1000, "s", 0.5},
            {"start to a lobby that takes a tap", lobby / 1000, "s", 3},
            {"minimised", 100 * share, "% of a core", 2}};
}

Figures MeasureLogic(const BenchOptions&) {
    Session session;
    // Drawing is never switched on here, so the meter hands everything to its idle GPU and the
    // frame times hold no rendering.
    MeteredGpu::Install();
    std::map<std::string, Samples> treating;
    std::map<int, double> loading;
    const std::string ooze = "ooze";
    session.Watch([&](const Session::Frame& frame) {
        const double taken = frame();
        if (const ToolHandler* tool = session.Tool()) {
            // Frames with the squeezing tool are kept apart from the rest of their organ, because
            // their limit at the 99th percentile is 4 ms and that of the others 1 ms.
            treating[dynamic_cast<const ToolSqueezePimples*>(tool) ? ooze : session.OrganName()].Add(taken);
        } else if (session.IsLoadingLevel()) {
            // Loading is spread over many frames, which are summed for each level. The number of
            // levels played rises only once a level is finished, so all loading frames of one
            // level share a key.
            loading[session.LevelsPlayed()] += taken;
        }
    });
    session.Start();
    session.PlayAll();

    Figures figures;
    for (const auto& [place, samples] : treating) {
        figures.push_back({"logic, median: " + place, samples.Median(), "ms"});
        figures.push_back({"logic, p99: " + place, samples.Percentile(99), "ms", place == ooze ? 4 : 1});
    }
    Samples loads;
    for (const auto& [level, taken] : loading) loads.Add(taken);
    figures.push_back({"loading a level, median", loads.Median(), "ms"});
    figures.push_back({"loading a level, slowest", loads.Max(), "ms", 100});
    return figures;
}

Figures MeasureFrames(const BenchOptions&) {
    Session session;
    MeteredGpu& gpu = MeteredGpu::Install();
    std::map<std::string, PlaceRecord> places;
    Samples loading;
    int drawnInARow = 0;
    bool isFirstLobby = true;
    session.Watch([&](const Session::Frame& frame) {
        // The first way into each organ is drawn whole, since that is where its meshes and shaders are new.
        const bool isNewWay = !places.contains(session.OrganName()) && session.IsLoadingLevel();
        // Decided before the frame runs, since the GPU has to be switched by then. The place that
        // the frame is filed under is asked for afterwards.
        const bool isDrawn = isNewWay || isFirstLobby || Time::Frame() % kBurstPeriod < kBurstLength;
        drawnInARow = isDrawn ? drawnInARow + 1 : 0;
        gpu.SetDrawing(isDrawn);
        const double processorBefore = ProcessorSeconds();
        const double taken = frame();

        const bool isTimed = drawnInARow > kBurstWarmUp;
        if (session.IsLoadingLevel() && isTimed) loading.Add(taken);
        // Frames in neither the lobby nor a treatment belong to no place; those of a level's
        // loading have been taken just above.
        if (!session.IsInLobby() && !session.Tool()) return;
        // This adds the entry even when the frame is not timed. From then on the organ no longer
        // counts as new, and its later ways in are drawn only in bursts.
        PlaceRecord& place = places[session.IsInLobby() ? "Lobby" : session.OrganName()];
        if (isTimed) {
            place.milliseconds.Add(taken);
            place.processorMilliseconds.Add((ProcessorSeconds() - processorBefore) * 1000);
        }
        place.heaviest = {std::max(place.heaviest.triangles, gpu.LastFrame().triangles),
                          std::max(place.heaviest.drawCalls, gpu.LastFrame().drawCalls)};
    });
    session.Start();
    session.GoToLobby();
    session.GetHand().Wait(3s);
    // The watcher holds this by reference, so up to here every frame has been drawn and from here
    // on the bursts decide.
    isFirstLobby = false;
    session.PlayAll();

    Figures figures;
    for (const auto& [name, place] : places) {
        // A place that was never drawn past the warm-up has no samples, and a percentile needs at
        // least one.
        if (place.milliseconds.Empty()) continue;
        figures.push_back({"frame, median: " + name, place.milliseconds.Median(), "ms", 14});
        figures.push_back({"frame, p95: " + name, place.milliseconds.Percentile(95), "ms", 16.7});
        figures.push_back({"frame, median processor time: " + name, place.processorMilliseconds.Median(), "ms"});
        figures.push_back({"most triangles: " + name, static_cast<double>(place.heaviest.triangles), "", 60'000});
        figures.push_back({"most draw calls: " + name, static_cast<double>(place.heaviest.drawCalls), "", 80});
    }
    figures.push_back({"longest frame while loading a level", loading.Max(), "ms", 50});
    figures.push_back({"peak resident memory", PeakResidentMegabytes(), "MB", 250});
    return figures;
}

Figures MeasureGrowth(const BenchOptions& options) {
    Session session;
    session.Start();
    session.PlayAll();
    const int first = session.LevelsPlayed();
    Figures figures{{fmt::format("all {} levels without drawing", first),
                     (WallMilliseconds() - options.launchTime) / 1000, "s", 20}};
    // Growth is measured only beyond the first round. If the order had 100 levels, a last level of
    // 240 would mean 140 more between the two censuses.
    if (options.lastLevel <= first) return figures;

    // Taken after each level has been played once, so that what is loaded on first use is already
    // in the earlier census and does not pass for growth.
    const Census before = Census::Take(session);
    session.PlayLevels(options.lastLevel - first);
    const Census after = Census::Take(session);
    const std::string growth = fmt::format("growth from level {} to {}: ", first, options.lastLevel);
    figures.push_back({growth + "memory", after.megabytes - before.megabytes, "MB", 2});
    for (const auto& [name, count] : after.counts) {
        // A limit of 0 means that a single object, tween, task or subscription more than before
        // misses the target. Fewer than before meets it.
        figures.push_back({growth + name, count - before.counts.at(name), "", 0});
    }
    return figures;
}

Figures MeasureOoze(const BenchOptions&) {
    constexpr int kBodies = 500;
    constexpr int kTimedSteps = 600;
    Figures figures;
    // The empty stage leaves the list of parallel flags empty, and the other one puts "All" in it.
    // Each round has a runtime of its own, so the second does not start with the bodies of the
    // first.
    for (const std::string_view stage : {"", "All"}) {
        Runtime runtime;
        Physics::SetGravity({0, -0.4f, 0});  // The squeeze tool's.
        // Doubled braces are literal ones to fmt; the two single pairs take the flag, in quotes or
        // left out, and the body limit.
        const Node& ooze = Instantiate(Template::FromJson(fmt::format(
            R"({{"template": "templates/outer_ear/ooze", "components": {{"CapsuleGenerator": {{"parallelFlags": [{}]}}}},
                "overrides": {{"Spawner": {{"components": {{"CapsuleBoneGenerator": {{"interval": 0, "bodyLimit": {}}}}}}}}}}})",
            stage.empty() ? "" : fmt::format(R"("{}")", stage), kBodies)));
        auto& tube = ooze.Require<CapsuleGenerator>();
        // The loop below ends only when the tube has all its bodies, so the limit in the template
        // and the loop's bound are the same constant.
        ooze.GetComponentInChildren<CapsuleBoneGenerator>()->SetUpdateEnabled(true);
        while (std::ssize(tube.AllBodies()) < kBodies) runtime.Step(Seconds(Time::kFixedDelta));

        // Each frame holds one physics step. The processor time of all threads is what the step costs, also on a
        // machine whose other work stretches the wall-clock time.
        Samples wall, processor;
        for (int step = 0; step < kTimedSteps; ++step) {
            const double start = WallMilliseconds(), processorStart = ProcessorSeconds();
            runtime.Step(Seconds(Time::kFixedDelta));
            wall.Add(WallMilliseconds() - start);
            processor.Add((ProcessorSeconds() - processorStart) * 1000);
        }
        // The tube's own share: its rebuild from the bodies where they came to lie.
        Samples rebuild;
        // No physics step runs between the passes, so the bodies stay where they are and each pass
        // rebuilds the same tube.
        for (int pass = 0; pass < kTimedSteps; ++pass) {
            const double processorStart = ProcessorSeconds();
            tube.Evaluate();
            rebuild.Add((ProcessorSeconds() - processorStart) * 1000);
        }
        const std::string name = fmt::format("ooze of {} bodies{}, ", kBodies, stage.empty() ? "" : " in jobs");
        figures.push_back({name + "a physics step, median", wall.Median(), "ms"});
        figures.push_back({name + "a physics step, median processor time", processor.Median(), "ms"});
        // The limit is on processor time; the wall-clock median is there for comparison only.
        figures.push_back({name + "a physics step, p99 processor time", processor.Percentile(99), "ms", 4});
        figures.push_back({name + "the tube's rebuild alone, median processor time", rebuild.Median(), "ms"});
    }
    return figures;
}

}  // namespace App
