/*
 * Moves one property of a node along three curves, one for each axis. A track is read from
 * content, then `Bind` finds its node, `Capture` notes the present value and `Apply` blends from
 * there to the keyed one. Without a bound node the last two do nothing.
 */
#include "engine/animation/animation_track.h"

#include "engine/assets/fields.h"
#include "engine/render/mesh_renderer.h"

namespace Engine {

void AnimationTrack::Describe(Fields<AnimationTrack>& f) {
    f.Optional("node", &AnimationTrack::nodeName_);
    f.Required("property", &AnimationTrack::property_);
    f.Optional("blendShape", &AnimationTrack::blendShape_);
    if (const auto keys = f.Take("keys")) f.Self().ReadKeys(*keys);
    // `Length` takes the last key of the first curve without checking that there is one.
    f.Check(!f.Self().curves_[0].Keys().empty(), "keys", "a track needs at least one key");
}

void AnimationTrack::ReadKeys(const Source& source) {
    std::array<std::vector<CurveKey>, 3> keys;
    for (const Source& key : source.Items()) {
        const auto pair = key.Items();
        if (pair.size() != 2) key.Fail("a key is a time and a value");
        const auto value = Read<Vec3>(pair[1]);
        // A key at 0.5 with the value (1, 2, 3) adds 1, 2 and 3 at time 0.5 to the three curves,
        // which therefore share their key times.
        for (int axis = 0; axis < 3; ++axis) keys[axis].push_back({Read<float>(pair[0]), value[axis]});
    }
    std::ranges::transform(keys, curves_.begin(), &AnimationCurve::Smooth);
}

bool AnimationTrack::Bind(Node& root) {
    node_ = nodeName_.empty() ? &root : root.FindDescendant(nodeName_);
    // Reported as not found here, because `Capture` and `Apply` require the renderer.
    if (node_ && property_ == Property::BlendShape && !node_->GetComponent<MeshRenderer>()) node_ = nullptr;
    return static_cast<bool>(node_);
}

void AnimationTrack::Capture() {
    if (!node_) return;
    switch (property_) {
        case Property::Position:
            captured_ = node_->LocalPosition();
            break;
        case Property::Rotation:
            captured_ = node_->LocalEulerAngles();
            break;
        case Property::Scale:
            captured_ = node_->LocalScale();
            break;
        case Property::BlendShape:
            captured_ = Vec3(node_->Require<MeshRenderer>().BlendShapeWeight(blendShape_));
            break;
    }
}

void AnimationTrack::Apply(float time, float weight) const {
    if (!node_) return;
    const Vec3 keyed(curves_[0].Evaluate(time), curves_[1].Evaluate(time), curves_[2].Evaluate(time));
    // From a captured 2 to a keyed 6, a weight of 0.25 gives 3. At weight 1 the captured value
    // drops out.
    const Vec3 blended = glm::mix(captured_, keyed, weight);
    switch (property_) {
        case Property::Position:
            return node_->SetLocalPosition(blended);
        case Property::Rotation:
            // Mixed axis by axis, the angles would go from 350 to 10 degrees by way of 180, so
            // orientations are blended instead.
            return node_->SetLocalRotation(Slerp(Euler(captured_), Euler(keyed), weight));
        case Property::Scale:
            return node_->SetLocalScale(blended);
        case Property::BlendShape:
            return node_->Require<MeshRenderer>().SetBlendShapeWeight(blendShape_, blended.x);
    }
}

}  // namespace Engine
