#pragma once

#include "engine/base/math.h"

namespace Engine {

/// Screen pixels.
struct PointerEvent {
    Vec2 position;
    Vec2 delta;  ///< Since the previous frame.
};

/// A component that is touched through its node's rectangle. Every enabled handler of the touched node is called, or
/// of its nearest ancestor that has one.
class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual void OnPointerDown(const PointerEvent&) {}
    /// Follows every press, wherever and however it ends.
    virtual void OnPointerUp(const PointerEvent&) {}
    /// After the release, when that was on the pressed node and the touch did not become a drag.
    virtual void OnPointerClick(const PointerEvent&) {}
};

/// The same for dragging, which takes a moving touch away from the pointer handlers.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    /// Positive is away from the user.
    virtual void OnWheel(float /*notches*/) {}
};

}  // namespace Engine
