#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace App {

/// One measured number.
struct Figure {
    std::string name;
    double value = 0;
    std::string unit;
    std::optional<double> limit;  ///< The target: at most this.
};

using Figures = std::vector<Figure>;

class Samples {
public:
    void Add(double value) { values_.push_back(value); }
    bool Empty() const { return values_.empty(); }
    /// The least value that `percent` of them do not exceed. There must be one.
    double Percentile(double percent) const {
        std::vector<double> sorted = values_;
        std::ranges::sort(sorted);
        const double rank = std::ceil(percent / 100 * static_cast<double>(sorted.size()));
        return sorted.at(static_cast<std::size_t>(std::max(rank, 1.0)) - 1);
    }
    double Median() const { return Percentile(50); }
    double Max() const { return Percentile(100); }

private:
    std::vector<double> values_;
};

/// Milliseconds on a clock that all processes share.
inline double WallMilliseconds() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace App
