/*
 * Turns the calls written in a file into listeners of an event. Each call is split into an action
 * and an optional target node; then the nodes that may answer are tried in turn, and the first
 * match is subscribed.
 */
#include "engine/scene/authored_event.h"

#include "engine/assets/fields.h"
#include "engine/base/json.h"

namespace Engine {
namespace {

bool TrySubscribe(AuthoredEvent& event, Node& node, const std::string& action, const Source& call) {
    for (Component* component : node.GetComponents<Component>()) {
        const TypeInfo* type = FindType(typeid(*component));
        FieldPass pass(action, call);
        if (type) type->describe(*component, pass);
        if (!pass.foundAction) continue;
        event.Subscribe(component, std::move(pass.foundAction));
        return true;
    }
    // Reached only when no component here declares the action, so a component's own "SetActive"
    // comes first.
    if (action != "SetActive") return false;
    event.Subscribe(&node, [&node, active = call.Get("argument").Bool()] { node.SetActive(active); });
    return true;
}

Node* NodeNamed(const std::string& path, const Source& call) {
    const Json text = path;
    return Read<Handle<Node>>(call.With(text)).Get();
}

void Subscribe(AuthoredEvent& event, const Source& call) {
    std::string action = call.IsString() ? call.String() : call.Get("action").String();
    Node* target = nullptr;
    // Splits at the last dot: "Hall.Door.Open" is the action "Open" on the node "Hall.Door".
    if (const auto dot = action.rfind('.'); dot != std::string::npos) {
        target = NodeNamed(action.substr(0, dot), call);
        action.erase(0, dot + 1);
    } else if (const auto named = call.IsObject() ? call.Find("target") : std::nullopt) {
        target = Read<Handle<Node>>(*named).Get();
    }

    // A given target is the only node tried. Without one the search climbs from the call's own
    // node to the root, and fails if nothing answers.
    for (Node* node = target ? target : call.GetOrigin().node; node; node = target ? nullptr : node->Parent()) {
        if (TrySubscribe(event, *node, action, call)) return;
    }
    call.Fail("nothing there has the action \"" + action + "\"");
}

}  // namespace

void ReadValue(const Source& source, AuthoredEvent& value) {
    if (source.IsNull()) return;
    for (const Source& call : source.IsArray() ? source.Items() : std::vector{source}) Subscribe(value, call);
}

}  // namespace Engine
