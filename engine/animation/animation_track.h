#pragma once

#include <array>
#include <string>

#include "engine/base/math.h"
#include "engine/base/object.h"
#include "engine/tween/animation_curve.h"

namespace Engine {

class Node;
template <class T>
class Fields;

/// Keys for one property of one node.
class AnimationTrack {
public:
    enum class Property { Position, Rotation, Scale, BlendShape };

    static void Describe(Fields<AnimationTrack>& f);

    /// The time of the last key.
    float Length() const { return curves_[0].Keys().back().time; }
    /// Finds the node below `root`. False when there is none.
    bool Bind(Node& root);
    /// Notes the property's present value as the one that `Apply` blends from.
    void Capture();
    void Apply(float time, float weight) const;

    const std::string& NodeName() const { return nodeName_; }

private:
    void ReadKeys(const Source& source);

    std::string nodeName_;  ///< A name rather than a reference, because a model's bones appear only after loading.
    Property property_ = Property::Position;
    int blendShape_ = 0;
    std::array<AnimationCurve, 3> curves_;
    Handle<Node> node_;
    Vec3 captured_;
};

}  // namespace Engine
