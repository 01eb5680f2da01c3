#pragma once

#include <fmt/core.h>

#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/scene/template.h"
#include "tools/bake/bakery.h"

namespace Studio {

/// Notices the errors that are logged while it exists.
class ErrorWatch {
public:
    bool SawAny() const { return sawAny_; }

private:
    mutable bool sawAny_ = false;
    Engine::Log::Listener listener_{
        [this](Engine::LogLevel level, std::string_view) { sawAny_ |= level == Engine::LogLevel::Error; }};
};

/// Returns the exit code.
inline int PrintReport(const BakeReport& report) {
    for (const std::string& line : report.baked) fmt::print("{}\n", line);
    for (const std::string& error : report.errors) fmt::print(stderr, "error: {}\n", error);
    fmt::print("{} baked, {} reused, {} removed, {} failed\n", report.baked.size(), report.reused, report.removed,
               report.errors.size());
    return report.errors.empty() ? 0 : 1;
}

/// The template at `path`, or one that shows the model there.
inline Engine::Template TemplateShowing(const std::string& path) {
    if (!path.starts_with("models/")) return Engine::Template(path);
    return Engine::Template::FromJson(Engine::DumpJson({{"components", {{"MeshRenderer", {{"model", path}}}}}}));
}

}  // namespace Studio
