#pragma once

#include "game/content/tools/outer_ear/outer_ear_tool.h"

namespace Sanavel {

/// A tap on the jewellery arms the tool, and lifting the finger sends its hand there. From then on the hand holds on,
/// and drags in the tool's direction pull.
class JewelleryTool : public OuterEarTool {
public:
    static void Describe(Fields<JewelleryTool>& f);

    /// Armed by a tap.
    bool Starting() const { return starting_; }
    void Hide(std::function<void()> callback) override;

protected:
    explicit JewelleryTool(float sensitivity) : sensitivity_(sensitivity) {}

    void OnUpdate() final;
    void OnTouchDown() final;
    void OnDrag() final;
    void OnTouchUp() final;
    bool IsWorkingDrag() const final;
    void ProgressChangeUpdated(bool) final {}

    /// Where the hand holds its target.
    virtual Node& Anchor() const = 0;
    /// How much of a drag, given in shares of the screen, goes the tool's way.
    virtual float AlongPull(Vec2 drag) const = 0;
    /// The finger has left the armed tool, which sets out if it has found a target.
    virtual void OnRelease() {}
    virtual void OnToolMoveComplete() = 0;
    /// One frame of pulling, at a rate per second. `Finishing` follows when it has cured the target.
    virtual void Pull(float rate) = 0;

    /// Turns two jaws about their y axes: the first to `angle`, and the second to its opposite.
    static void TurnJaws(Node& first, Node& second, float angle, Seconds duration);

    Handle<Node> hand_;
    bool starting_ = false;

private:
    float PullShare() const;

    LayerMask startLayerMask_;
    float sensitivity_;
    Tween glide_;
};

}  // namespace Sanavel
