#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/base/json_fwd.h"

namespace Engine {

class Node;

/// One value of an authored file, with what is needed to complain about it. Valid only while the file is being read.
class Source {
public:
    struct Origin {
        std::string file;
        Node* node = nullptr;          ///< Whose component is being read, if any: references start from it.
        std::span<Node* const> roots;  ///< The file's root nodes, where references end.
    };

    Source(const Json& json, const Origin& origin, std::string field = {})
        : json_(&json), origin_(&origin), field_(std::move(field)) {}

    bool IsNull() const;
    bool IsBool() const;
    bool IsNumber() const;
    bool IsString() const;
    bool IsArray() const;
    bool IsObject() const;

    // Each fails when the value is of another kind.
    bool Bool() const;
    double Number() const;
    const std::string& String() const;
    std::vector<Source> Items() const;
    std::vector<std::pair<std::string, Source>> Members() const;
    std::optional<Source> Find(std::string_view name) const;
    Source Get(std::string_view name) const;

    /// Another value that stands in this place.
    Source With(const Json& json) const { return {json, *origin_, field_}; }
    const Json& Raw() const { return *json_; }
    const Origin& GetOrigin() const { return *origin_; }
    /// Throws a ContentError that names the file and the field.
    [[noreturn]] void Fail(const std::string& problem) const;

private:
    Source Child(const Json& json, std::string_view name) const;

    const Json* json_;
    const Origin* origin_;
    std::string field_;
};

}  // namespace Engine
