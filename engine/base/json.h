#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "engine/base/json_fwd.h"

namespace Engine {

/// None when the text is not JSON or is nested absurdly deep. Prefer it to `Json::parse`, which is slow to compile.
std::optional<Json> ParseJson(std::string_view text);
/// Invalid UTF-8 is replaced, not thrown at. A negative `indent` gives one line.
std::string DumpJson(const Json& json, int indent = -1);
/// Reads an authored file, in which comments are allowed. Throws ContentError.
Json ReadJsonFile(const std::filesystem::path& path);

}  // namespace Engine
