/*
 * Reads and writes JSON text through one depth-limited parse. The two readers differ in how they
 * fail: ParseJson turns an error into none, while ReadJsonFile rethrows it as a ContentError that
 * carries the path.
 */
#include "engine/base/json.h"

#include "engine/base/errors.h"
#include "engine/base/files.h"

namespace Engine {
namespace {

// Copying and printing a value recurse, so outside input must not choose the depth.
constexpr int kMaxDepth = 100;

Json Parse(std::string_view text, bool allowComments) {
    // The parser calls this with the current depth as it goes, so the throw stops it before deeper
    // values are built. Returning true keeps the value.
    const auto limitDepth = [](int depth, Json::parse_event_t, Json&) {
        if (depth > kMaxDepth) throw std::runtime_error("nested too deeply");
        return true;
    };
    return Json::parse(text, limitDepth, true, allowComments);
}

}  // namespace

std::optional<Json> ParseJson(std::string_view text) {
    try {
        return Parse(text, false);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string DumpJson(const Json& json, int indent) {
    return json.dump(indent, ' ', false, Json::error_handler_t::replace);
}

Json ReadJsonFile(const std::filesystem::path& path) {
    const auto text = ReadFile(path);
    if (!text) throw ContentError(path.string(), "", "cannot be read");
    try {
        return Parse(*text, true);
    } catch (const std::exception& error) {
        throw ContentError(path.string(), "", error.what());
    }
}

}  // namespace Engine
