/*
 * Runs a job over an index range in batches on TBB's threads.
 */
#include "engine/async/parallel.h"

#include <tbb/parallel_for.h>

namespace Engine {

void ParallelFor(std::size_t count, std::size_t batchSize, const std::function<void(std::size_t)>& job) {
    using Batch = tbb::blocked_range<std::size_t>;
    const auto runBatch = [&job](const Batch& batch) {
        for (std::size_t index = batch.begin(); index != batch.end(); ++index) job(index);
    };
    // This partitioner halves ranges until none exceeds the batch size: 10 indices with a size of
    // 4 become batches of 2, 3, 2 and 3.
    tbb::parallel_for(Batch(0, count, std::max<std::size_t>(batchSize, 1)), runBatch, tbb::simple_partitioner());
}

}  // namespace Engine
