#pragma once

#include <map>

#include "engine/assets/assets.h"
#include "engine/assets/source.h"
#include "engine/base/enums.h"
#include "engine/base/errors.h"
#include "engine/base/math.h"
#include "engine/base/time.h"
#include "engine/scene/node.h"

// How each kind of field is written in JSON. Teach it another with a `ReadValue` overload beside that type.
namespace Engine {

void ReadValue(const Source& source, bool& value);
void ReadValue(const Source& source, int& value);
void ReadValue(const Source& source, std::int64_t& value);
void ReadValue(const Source& source, float& value);
void ReadValue(const Source& source, double& value);
void ReadValue(const Source& source, std::string& value);
void ReadValue(const Source& source, Seconds& value);
/// A list of numbers, or one number for all.
void ReadValue(const Source& source, Vec2& value);
void ReadValue(const Source& source, Vec3& value);
void ReadValue(const Source& source, Vec4& value);
/// Euler angles.
void ReadValue(const Source& source, Quat& value);
/// "#RRGGBB", "#RRGGBBAA", or three or four numbers.
void ReadValue(const Source& source, Color& value);
/// A node of the same file: "." is the component's own and ".." its parent. "Tip" is the nearest node of that name,
/// searching the own subtree first and then each ancestor's; "Arm/Tip" is a Tip somewhere below an Arm.
void ReadValue(const Source& source, Handle<Node>& value);

namespace Detail {
Component& FindReferenced(const Source& source, const std::type_info& type, bool (*isWanted)(Component&));

/// Puts the referring field in front of an error in the file that it refers to.
template <class Load>
auto LoadReferenced(const Source& source, Load load) {
    try {
        return load(source.String());
    } catch (const ContentError& error) {
        source.Fail(error.what());
    }
}
}  // namespace Detail

/// The first such component of a node. "Tip#2" is the second, and "Tip:Image" one of that class.
template <class T>
void ReadValue(const Source& source, Handle<T>& value) {
    const auto isWanted = [](Component& component) { return dynamic_cast<T*>(&component) != nullptr; };
    value = source.IsNull() ? nullptr : dynamic_cast<T*>(&Detail::FindReferenced(source, typeid(T), isWanted));
}

/// A data asset's path.
template <std::derived_from<DataAsset> T>
void ReadValue(const Source& source, T*& value) {
    const auto load = [](const std::string& path) { return &Assets::Load<std::remove_const_t<T>>(path); };
    value = source.IsNull() ? nullptr : Detail::LoadReferenced(source, load);
}

/// A resource's path.
template <class T>
void ReadValue(const Source& source, std::shared_ptr<T>& value) {
    value = source.IsNull() ? nullptr : Detail::LoadReferenced(source, Assets::Resource<T>);
}

/// An enumerator's name.
template <class T>
requires std::is_enum_v<T>
void ReadValue(const Source& source, T& value) {
    const auto parsed = ParseEnum<T>(source.String());
    if (!parsed) source.Fail("\"" + source.String() + "\" is not one of its values");
    value = *parsed;
}

template <class T>
void ReadValue(const Source& source, std::optional<T>& value) {
    value.reset();
    if (!source.IsNull()) ReadValue(source, value.emplace());
}

template <class T>
void ReadValue(const Source& source, std::vector<T>& values) {
    const auto items = source.Items();
    values = std::vector<T>(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) ReadValue(items[i], values[i]);
}

template <class T, class Compare>
void ReadValue(const Source& source, std::map<std::string, T, Compare>& values) {
    values.clear();
    for (const auto& [name, member] : source.Members()) ReadValue(member, values[name]);
}

template <class T>
T Read(const Source& source) {
    T value{};
    ReadValue(source, value);
    return value;
}

}  // namespace Engine
