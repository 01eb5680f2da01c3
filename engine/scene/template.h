#pragma once

#include <optional>

#include "engine/scene/node.h"

namespace Engine {

class Source;

/// Names a file that describes one node and its descendants. In JSON it is the file's path.
class Template {
public:
    /// None.
    Template() = default;
    explicit Template(std::string path) : path_(std::move(path)) {}
    /// A template that has no file.
    static Template FromJson(std::string_view json);

    const std::string& Path() const { return path_; }
    explicit operator bool() const { return !path_.empty(); }
    bool operator==(const Template&) const = default;

    /// A shared instance that is never injected or active, for looking at what the template holds.
    const Node& Prototype() const;

private:
    std::string path_;
};

void ReadValue(const Source& source, Template& value);

struct Placement {
    Node* parent = nullptr;          ///< None: the root of the active scene. The authored pose is relative to it.
    Container* container = nullptr;  ///< None: the parent's, or the active scene's.
    std::optional<Vec3> position;    ///< In the world, in place of the authored one.
    std::optional<Quat> rotation;
    std::optional<bool> active;
};

/// Builds and injects a template and, where it is active, runs the creation and enable hooks. Throws ContentError for
/// a bad file and std::logic_error for a missing service, and then leaves nothing behind.
Node& Instantiate(const Template& original, const Placement& placement);

inline Node& Instantiate(const Template& original, Node* parent = nullptr) {
    return Instantiate(original, Placement{.parent = parent});
}

/// The same, giving the new root's `T`.
template <class T>
T& Instantiate(const Template& original, const Placement& placement) {
    return Instantiate(original, placement).Require<T>();
}

template <class T>
T& Instantiate(const Template& original, Node* parent = nullptr) {
    return Instantiate<T>(original, Placement{.parent = parent});
}

}  // namespace Engine
