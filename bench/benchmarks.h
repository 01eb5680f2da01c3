#pragma once

#include "bench/figure.h"

namespace App {

struct BenchOptions {
    /// When this process was launched, by `WallMilliseconds`.
    double launchTime = WallMilliseconds();
    /// The level at which the growth is taken.
    int lastLevel = 240;
};

// Each needs a process of its own.
/// In a window and in real time: the start, and the game while it is minimised.
Figures MeasureStart(const BenchOptions& options);
/// The work of a frame and of loading a level, with all that is drawn handed to a GPU that does nothing.
Figures MeasureLogic(const BenchOptions& options);
/// Whole frames with their drawing, and the memory that this takes.
Figures MeasureFrames(const BenchOptions& options);
/// A tube of ooze at its full length, in the physics steps of a bare runtime, without and with jobs.
Figures MeasureOoze(const BenchOptions& options);
/// Playing without drawing: how long the order takes, and what is left behind by playing it over and over.
Figures MeasureGrowth(const BenchOptions& options);

}  // namespace App
