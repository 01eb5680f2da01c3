/*
 * Turns JSON values into typed fields. Scalars come straight from the checked getters of `Source`,
 * vectors and colours are built from numbers, and references to nodes or components are resolved
 * by walking the scene tree from the source's own node. Bad input ends in `Source::Fail`, which
 * throws before the target is assigned, so the field keeps its old value.
 */
#include "engine/assets/read_value.h"

#include <charconv>

#include "engine/assets/type_registry.h"

namespace Engine {
namespace {

template <class Integer>
Integer ReadInteger(const Source& source) {
    const double number = source.Number();
    // Minus the minimum is a power of two, which a double holds exactly, unlike the maximum of a
    // 64-bit integer. For `int` it is 2147483648: 2147483647 passes and 2147483648 fails. The
    // check must precede the cast, which is undefined for a double out of range.
    const double limit = -static_cast<double>(std::numeric_limits<Integer>::min());
    if (number != std::floor(number) || number < -limit || number >= limit) source.Fail("expected a whole number");
    return static_cast<Integer>(number);
}

template <class Vector>
Vector ReadVector(const Source& source) {
    if (source.IsNumber()) return Vector(Read<float>(source));
    const auto items = source.Items();
    if (std::ssize(items) != Vector::length()) source.Fail("expected " + std::to_string(Vector::length()) + " numbers");
    Vector vector;
    for (int i = 0; i < Vector::length(); ++i) vector[i] = Read<float>(items[i]);
    return vector;
}

/// Breadth first, so the shallowest match wins.
Node* FindAmong(std::span<Node* const> nodes, std::string_view path) {
    const auto slash = path.find('/');
    std::vector<Node*> queue(nodes.begin(), nodes.end());
    // Goes by index, since the insertion below may move the queue's storage.
    for (std::size_t i = 0; i < queue.size(); ++i) {
        Node* node = queue[i];
        if (node->Name() == path.substr(0, slash)) {
            if (slash == std::string_view::npos) return node;
            // Starts at the children, so "Arm/Arm" needs two nodes. When this Arm has no Tip below
            // it, the walk goes on to the next Arm.
            if (Node* found = FindAmong(node->Children(), path.substr(slash + 1))) return found;
        }
        queue.insert(queue.end(), node->Children().begin(), node->Children().end());
    }
    return nullptr;
}

Node& FindNode(const Source& source, std::string_view path) {
    const Source::Origin& origin = source.GetOrigin();
    if (!origin.node) source.Fail("only a component can refer to a node");
    if (path == "." || path.empty()) return *origin.node;
    if (path == ".." && origin.node->Parent()) return *origin.node->Parent();
    for (Node* scope = origin.node; scope; scope = scope->Parent()) {
        if (Node* found = FindAmong({&scope, 1}, path)) return *found;
        // The climb stops at one of the origin's roots, so nodes above them are never searched.
        // The remaining roots get their turn after the loop.
        if (std::ranges::count(origin.roots, scope) > 0) break;
    }
    if (Node* found = FindAmong(origin.roots, path)) return *found;
    source.Fail("there is no node \"" + std::string(path) + "\"");
}

/// Takes what follows `separator` off the end of `text`.
std::string_view TakeSuffix(std::string_view& text, char separator) {
    const auto at = text.rfind(separator);
    if (at == std::string_view::npos) return {};
    return std::exchange(text, text.substr(0, at)).substr(at + 1);
}

}  // namespace

void ReadValue(const Source& source, bool& value) {
    value = source.Bool();
}
void ReadValue(const Source& source, int& value) {
    value = ReadInteger<int>(source);
}
void ReadValue(const Source& source, std::int64_t& value) {
    value = ReadInteger<std::int64_t>(source);
}
void ReadValue(const Source& source, double& value) {
    value = source.Number();
}
void ReadValue(const Source& source, std::string& value) {
    value = source.String();
}
void ReadValue(const Source& source, Seconds& value) {
    value = Seconds(Read<float>(source));
}
void ReadValue(const Source& source, Vec2& value) {
    value = ReadVector<Vec2>(source);
}
void ReadValue(const Source& source, Vec3& value) {
    value = ReadVector<Vec3>(source);
}
void ReadValue(const Source& source, Vec4& value) {
    value = ReadVector<Vec4>(source);
}
void ReadValue(const Source& source, Quat& value) {
    value = Euler(ReadVector<Vec3>(source));
}

void ReadValue(const Source& source, float& value) {
    if (std::abs(source.Number()) > std::numeric_limits<float>::max()) source.Fail("is out of range");
    value = static_cast<float>(source.Number());
}

void ReadValue(const Source& source, Color& value) {
    if (source.IsString()) {
        const auto parsed = Color::Parse(source.String());
        if (!parsed) source.Fail("expected a colour such as \"#FFC7A2\"");
        value = *parsed;
        return;
    }
    // Three numbers get an alpha of 1. `Items` fails on a lone number, so a colour has no
    // one-for-all form as vectors do.
    const Vec4 v = source.Items().size() == 3 ? Vec4(ReadVector<Vec3>(source), 1) : ReadVector<Vec4>(source);
    value = {v.r, v.g, v.b, v.a};
}

void ReadValue(const Source& source, Handle<Node>& value) {
    value = source.IsNull() ? nullptr : &FindNode(source, source.String());
}

// Suffixes come off from the right: "Tip:Image#2" yields "2", then "Image", and leaves "Tip".
// Without a "#" there are no digits to parse and `wanted` stays 1. An empty rest, as in "#2",
// means the component's own node.
Component& Detail::FindReferenced(const Source& source, const std::type_info& type, bool (*isWanted)(Component&)) {
    std::string_view path = source.String();
    const std::string_view ordinal = TakeSuffix(path, '#');
    const std::string_view typeName = TakeSuffix(path, ':');
    int wanted = 1;
    std::from_chars(ordinal.data(), ordinal.data() + ordinal.size(), wanted);

    for (Component* component : FindNode(source, path).GetComponents<Component>()) {
        if (!typeName.empty() && TypeName(typeid(*component)) != typeName) continue;
        // The count drops on matches alone, as `&&` skips it for the others. From 2, the first
        // match lowers it to 1 and the second is returned; too high a number runs out of
        // components and fails.
        if (isWanted(*component) && wanted-- == 1) return *component;
    }
    source.Fail("\"" + source.String() + "\" is no " + TypeName(type));
}

}  // namespace Engine
