/*
 * Backs the reading pass of a Describe: Take hands out a file's members and notes their names, and
 * RejectUnknown then refuses those left over.
 */
#include "engine/assets/fields.h"

#include <algorithm>

namespace Engine {

std::optional<Source> FieldPass::Take(std::string_view name, bool isRequired) {
    // Passes that inject, copy or look for an action have no source, so they read nothing.
    if (!fields_) return std::nullopt;
    auto source = isRequired ? fields_->Get(name) : fields_->Find(name);
    if (!source) return std::nullopt;
    // A required field written as null counts as missing.
    if (isRequired && source->IsNull()) source->Fail("is required");
    known_.emplace_back(name);
    return source;
}

void FieldPass::Reject(std::string_view name, const std::string& problem) const {
    // Blames the field itself if the file has it, and otherwise the object around it.
    if (const auto source = fields_->Find(name)) source->Fail(problem);
    fields_->Fail(std::string(name) + ": " + problem);
}

void FieldPass::RejectUnknown() const {
    for (const auto& [name, member] : fields_->Members()) {
        if (std::ranges::count(known_, name) == 0) member.Fail("there is no such field");
    }
}

void ReadObject(const Source& source, Object& object, std::initializer_list<std::string_view> ownKeys) {
    FieldPass pass(source);
    for (const std::string_view key : ownKeys) pass.Take(key, false);
    FindType(typeid(object))->describe(object, pass);
    pass.RejectUnknown();
}

}  // namespace Engine
