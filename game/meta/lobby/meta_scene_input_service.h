#pragma once

#include "engine/scene/node.h"
#include "game/prelude.h"

namespace Engine {
class Camera;
struct Touch;
}  // namespace Engine

namespace Sanavel {

/// A component beside a collider, which hears taps on it.
class IClickable {
public:
    virtual ~IClickable() = default;
    virtual void Click() = 0;
};

/// Turns a press and a release on one object of the clinic into a click.
class MetaSceneInputService : public Component {
public:
    static void Describe(Fields<MetaSceneInputService>& f);

private:
    void OnEnable() override { ToggleTouchEvents(true); }
    void OnDisable() override { ToggleTouchEvents(false); }

    void ToggleTouchEvents(bool bind);
    void OnFinderDown(const Touch& finger);
    void OnFinderUp(const Touch& finger);
    Node* ObjectUnder(const Touch& finger) const;

    Handle<Camera> mainCamera_;
    Handle<IClickable> iClickable_;
};

}  // namespace Sanavel
