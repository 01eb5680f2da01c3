#pragma once

#include <cstddef>
#include <functional>

namespace Engine {

/// Runs `job` for every index below `count` on the worker threads, and returns when all are done. No more than
/// `batchSize` indices form a batch, which one thread works through in order. A job must not touch the scene.
void ParallelFor(std::size_t count, std::size_t batchSize, const std::function<void(std::size_t)>& job);

}  // namespace Engine
