#pragma once

#include "engine/base/event.h"

namespace Engine {

class Source;

/// An event whose listeners a file can add. It is written as one call or a list of them:
///
///     "Close"            the nearest component, on this node or above, that declares the action
///     "Door.Open"        a component of the node Door
///     {"target": "Lamp", "action": "SetActive", "argument": true}
///
/// Every node has the action "SetActive". Code can subscribe as to any event.
class AuthoredEvent : public Event<> {};

void ReadValue(const Source& source, AuthoredEvent& value);

}  // namespace Engine
