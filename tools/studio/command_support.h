#pragma once

#include <fmt/core.h>

#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "tools/bake/bakery.h"

namespace Studio {

/// Notices the lines from level `lowest` up that are logged while it exists.
class ErrorWatch {
public:
    explicit ErrorWatch(Engine::LogLevel lowest = Engine::LogLevel::Error)
        : listener_([this, lowest](Engine::LogLevel level, std::string_view) { sawAny_ |= level >= lowest; }) {}

    bool SawAny() const { return sawAny_; }

private:
    mutable bool sawAny_ = false;
    Engine::Log::Listener listener_;
};

/// Returns the exit code.
inline int PrintReport(const BakeReport& report) {
    for (const std::string& line : report.baked) fmt::print("{}\n", line);
    for (const std::string& error : report.errors) fmt::print(stderr, "error: {}\n", error);
    fmt::print("{} baked, {} reused, {} removed, {} failed\n", report.baked.size(), report.reused, report.removed,
               report.errors.size());
    return report.errors.empty() ? 0 : 1;
}

/// To paste into a scene.
inline std::string AsJsonList(Engine::Vec3 v, int decimals = 3) {
    return fmt::format("[{0:.{3}f}, {1:.{3}f}, {2:.{3}f}]", v.x, v.y, v.z, decimals);
}

}  // namespace Studio
