#pragma once

#include "engine/scene/node.h"
#include "game/prelude.h"

namespace Engine {
class Camera;
class Collider;
class SpriteRenderer;
}  // namespace Engine

namespace Sanavel {

/// A marker that floats in the world over what it stands for, such as a decoration's bubble. However close the camera
/// comes, it covers no more than a share of the screen's height; and it fades out, and takes no taps, wherever the
/// interface (a button, the banner) would cover any of it, so that it is never seen half under either. Its node's
/// parent must not be scaled.
class WorldMarker : public Component {
public:
    static void Describe(Fields<WorldMarker>& f);

    /// From 0, hidden, to 1.
    float Visibility() const { return visibility_; }

private:
    void OnEnable() override;
    void OnLateUpdate() override;

    /// Shrinks the marker, from its authored size, so that it covers at most `mostScreenShare_` of the screen's height.
    void KeepToSize(const Camera& camera);
    /// Whether the interface covers a point of the marker's outline or its middle.
    bool IsCovered(const Camera& camera) const;
    void Show(float visibility);

    /// Of the screen's height. The authored size when the view is the widest is a little less.
    float mostScreenShare_ = 0.085f;
    std::vector<Handle<SpriteRenderer>> pictures_;
    Handle<Collider> collider_;
    float visibility_ = 1;
};

}  // namespace Sanavel
