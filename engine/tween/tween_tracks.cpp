// The kinds of track, and the functions of Tween that start them.
#include <algorithm>

#include "engine/tween/tween_system.h"

namespace Engine {
namespace {

using Channel = TweenSystem::Channel;

constexpr int kPathResolution = 10;  ///< Straight pieces between two points of a path.
// Two swings are the least that show anything: one out to a single peak and one back.
constexpr int kFewestSwings = 2;
// Bounds the list of peaks, whatever the duration and vibrato.
constexpr int kMostSwings = 10'000;

// The track is built even for an empty target and then dropped by TweenSystem::Start, so a track's
// constructor must not touch the node.
template <class Track, class... Args>
Tween Start(Tween::Target target, Seconds duration, Args&&... args) {
    return Runtime::Use<TweenSystem>().Start(target, std::make_unique<Track>(std::forward<Args>(args)...), duration);
}

template <class Type>
class ValueTrack : public TweenTrack {
public:
    ValueTrack(std::function<Type()> get, std::function<void(Type)> set, Type to)
        : get_(std::move(get)), set_(std::move(set)), to_(to) {}

    float Begin(bool relative) override {
        from_ = get_();
        // Changes the end for good. This is fine because TweenState begins a track just once, even
        // when the tween is restarted.
        if (relative) to_ += from_;
        // The length of the way, from which TweenState derives the duration when a speed is set.
        return glm::distance(from_, to_);
    }
    void Apply(float progress) override { set_(At(progress)); }

protected:
    // Exactly `to_` at 1, where the formula could be off by a rounding error. Progress beyond 1
    // goes on in a line: from 2 to 5, a progress of 2.5 gives 9.5.
    Type At(float progress) const { return progress == 1.0f ? to_ : from_ + (to_ - from_) * progress; }

    std::function<Type()> get_;
    std::function<void(Type)> set_;
    Type from_{}, to_;
};

/// One vector of a node's pose.
struct PoseProperty {
    std::function<Vec3()> Getter(Handle<Node> node) const {
        // Captures the property by address, so it must outlive the track; the constants below do.
        // The node is not checked, because TweenState uses a track only while its target, here the
        // same node, is alive.
        return [node, this] { return (*node.*get)(); };
    }
    std::function<void(Vec3)> Setter(Handle<Node> node) const {
        return [node, this](Vec3 value) { (*node.*set)(value); };
    }

    Vec3 (Node::*get)() const;
    void (Node::*set)(Vec3);
};

constexpr PoseProperty kPosition{&Node::Position, &Node::SetPosition};
constexpr PoseProperty kLocalPosition{&Node::LocalPosition, &Node::SetLocalPosition};
constexpr PoseProperty kAngles{&Node::EulerAngles, &Node::SetEulerAngles};
constexpr PoseProperty kLocalAngles{&Node::LocalEulerAngles, &Node::SetLocalEulerAngles};
constexpr PoseProperty kScale{&Node::LocalScale, &Node::SetLocalScale};

class PoseTrack : public ValueTrack<Vec3> {
public:
    PoseTrack(Handle<Node> node, const PoseProperty& property, Vec3 to)
        : ValueTrack(property.Getter(node), property.Setter(node), to) {}
};

class TurnTrack final : public PoseTrack {
public:
    TurnTrack(Handle<Node> node, const PoseProperty& property, Vec3 to, Turn turn)
        : PoseTrack(node, property, to), turn_(turn) {}

    float Begin(bool relative) override {
        PoseTrack::Begin(relative);
        // A relative turn skips this and adds the angles as written, whatever `turn_` says.
        if (!relative && turn_ == Turn::Shortest) {
            // Every rotation has two sets of Euler angles, and the node may have read back the other one.
            const Vec3 twin(180.0f - from_.x, from_.y + 180.0f, from_.z + 180.0f);
            // Say the node reads (10, 180, 180) and should go to (170, 0, 0). That way is about
            // 301 degrees long, but from the twin (170, 360, 360) it is 0, so the tween starts
            // from the twin.
            if (glm::length(WayFrom(twin)) < glm::length(WayFrom(from_)) - kTwinAdvantage) from_ = twin;
            // The end is moved next to the start, so that plain interpolation goes the short way:
            // from 350 to 10 becomes 350 to 370. It has to follow the choice of the twin, which
            // changes `from_`.
            to_ = from_ + WayFrom(from_);
        }
        return glm::distance(from_, to_);
    }

private:
    // In degrees. Without a margin, rounding could decide between two ways of nearly equal length.
    static constexpr float kTwinAdvantage = 1.0f;

    Vec3 WayFrom(Vec3 angles) const {
        return {DeltaAngle(angles.x, to_.x), DeltaAngle(angles.y, to_.y), DeltaAngle(angles.z, to_.z)};
    }

    Turn turn_;
};

class ArcTrack final : public TweenTrack {
public:
    ArcTrack(Handle<Node> node, Quat to) : node_(node), to_(to) {}

    float Begin(bool relative) override {
        from_ = node_->Rotation();
        // Multiplied on the right, so a relative turn is about the node's own axes, not those of
        // the world.
        if (relative) to_ = from_ * to_;
        return Angle(from_, to_);
    }
    // Slerp takes the shorter of the two arcs; normalizing keeps rounding errors out of the node's
    // rotation.
    void Apply(float progress) override { node_->SetRotation(glm::normalize(glm::slerp(from_, to_, progress))); }

private:
    Handle<Node> node_;
    Quat from_, to_;
};

class JumpTrack final : public PoseTrack {
public:
    JumpTrack(Handle<Node> node, Vec3 to, float height) : PoseTrack(node, kPosition, to), height_(height) {}

    // The added parabola is 0 at both ends and `height_` at 0.5. With a height of 2, a progress of
    // 0.25 lifts the node by 1.5. The length given by Begin is still that of the straight line, so
    // a speed ignores the arc.
    void Apply(float progress) override { set_(At(progress) + kUp * (4.0f * height_ * progress * (1.0f - progress))); }

private:
    float height_;
};

class PathTrack final : public PoseTrack {
public:
    // The end value is left empty, since Begin and Apply are both overridden and work from the
    // points alone.
    PathTrack(Handle<Node> node, const PoseProperty& property, std::vector<Vec3> points)
        : PoseTrack(node, property, {}), points_(std::move(points)) {}

    float Begin(bool relative) override {
        from_ = get_();
        std::vector<Vec3> knots{from_};
        for (const Vec3& point : points_) {
            // Relative points are offsets from the start, not from each other: from 5, the points
            // 1 and 2 become 6 and 7.
            const Vec3 knot = relative ? from_ + point : point;
            // Repeated points would only add pieces of no length and disturb the tangents of their
            // neighbours.
            if (knot != knots.back()) knots.push_back(knot);
        }
        // From here on `points_` holds the samples of the curve instead of the authored points,
        // and `distances_` the way covered up to each sample. Both always have the same size.
        points_ = {from_};
        distances_ = {0.0f};
        for (std::size_t i = 0; i + 1 < knots.size(); ++i) {
            const Vec3 a = knots[i], b = knots[i + 1];
            // The curve needs a neighbour on either side. At the ends it is mirrored: for a first
            // piece from 0 to 2 the point before is -2.
            const Vec3 before = i > 0 ? knots[i - 1] : 2.0f * a - b;
            const Vec3 after = i + 2 < knots.size() ? knots[i + 2] : 2.0f * b - a;
            // Starts at 1 because piece 0 is the last sample already stored. Three knots thus give
            // 21 samples.
            for (int piece = 1; piece <= kPathResolution; ++piece) {
                const Vec3 point = CatmullRom(before, a, b, after, static_cast<float>(piece) / kPathResolution);
                distances_.push_back(distances_.back() + glm::distance(points_.back(), point));
                points_.push_back(point);
            }
        }
        return distances_.back();
    }

    void Apply(float progress) override {
        const float distance = Clamp01(progress) * distances_.back();
        // The first sample beyond the distance. It is never sample 0, whose distance is 0, so `i -
        // 1` is valid. With distances 0, 1 and 3, a progress of 0.5 is a distance of 1.5: a
        // quarter of the way from sample 1 to sample 2.
        const auto i = static_cast<std::size_t>(std::ranges::upper_bound(distances_, distance) - distances_.begin());
        // No sample lies beyond the end of the path, nor beyond the start when there were no
        // points to go to. Otherwise the two distances differ, so InverseLerp has a real span to
        // divide by.
        set_(i == points_.size()
                 ? points_.back()
                 : Lerp(points_[i - 1], points_[i], InverseLerp(distances_[i - 1], distances_[i], distance)));
    }

private:
    static Vec3 CatmullRom(Vec3 before, Vec3 a, Vec3 b, Vec3 after, float t) {
        // Gives `a` at 0 and `b` at 1. The slope at `a` is half of `b - before` and at `b` half of
        // `after - a`, so neighbouring pieces join without a kink.
        return a + 0.5f * t *
                       (b - before +
                        t * (2.0f * before - 5.0f * a + 4.0f * b - after + t * (3.0f * (a - b) + after - before)));
    }

    std::vector<Vec3> points_;
    std::vector<float> distances_;
};

/// Swings from rest through a list of offsets and back to rest.
class SwingTrack final : public TweenTrack {
public:
    SwingTrack(Handle<Node> node, Channel channel, std::vector<Vec3> peaks)
        : node_(node), channel_(channel), offsets_(std::move(peaks)) {
        // Rest is added at both ends, so there are at least two offsets and Apply can take `size()
        // - 2`.
        offsets_.insert(offsets_.begin(), Vec3());
        offsets_.emplace_back();
    }

    // Nothing to read: TweenSystem takes the rest pose itself when it puts the offset on.
    float Begin(bool) override { return 0.0f; }
    void Apply(float progress) override {
        const float place = Clamp01(progress) * static_cast<float>(offsets_.size() - 1);
        // With three peaks there are five offsets, and a progress of 0.6 is place 2.4: 0.4 into
        // the swing from offset 2 to 3. At progress 1 the place is 4, and the limit makes it the
        // end of the last swing instead of reading past the list.
        const std::size_t i = std::min(static_cast<std::size_t>(place), offsets_.size() - 2);
        const float blend = EvaluateEase(Ease::OutQuad, place - static_cast<float>(i));
        // Holds for this frame only and is asked for again with each update. The zero offset at
        // the end withdraws it.
        Runtime::Use<TweenSystem>().Displace(node_, channel_, glm::mix(offsets_[i], offsets_[i + 1], blend));
    }

private:
    Handle<Node> node_;
    Channel channel_;
    std::vector<Vec3> offsets_;
};

/// How large each swing is, from 1 down towards 0. The last swing only returns to rest.
std::vector<float> FadingSwings(Seconds duration, int vibrato) {
    const int swings = std::clamp(ToInt(duration.count() * static_cast<float>(vibrato)), kFewestSwings, kMostSwings);
    std::vector<float> sizes;
    // One second at a vibrato of 10 makes 10 swings and 9 sizes, from 1 down to 0.2.
    for (int i = 0; i + 1 < swings; ++i) sizes.push_back(1.0f - static_cast<float>(i) / static_cast<float>(swings));
    return sizes;
}

Tween Shake(Handle<Node> node, Channel channel, Seconds duration, const ShakeSettings& settings) {
    RandomGenerator& noise = Runtime::Use<TweenSystem>().Noise();
    // 1 for an axis that is shaken and 0 for one that is not, whatever the sign of its strength.
    const Vec3 shakenAxes = glm::abs(glm::sign(settings.strength));
    Vec3 direction = noise.OnUnitSphere();
    std::vector<Vec3> peaks;
    for (const float size : FadingSwings(duration, settings.vibrato)) {
        // Normalizing after the other axes are dropped keeps the swing at full size: a strength of
        // (2, 0, 0) gives peaks of 2 or -2 on x before fading, however the direction points.
        peaks.push_back(Normalized(direction * shakenAxes) * settings.strength * (settings.fadeOut ? size : 1.0f));
        const float miss = noise.Range(-settings.randomness, settings.randomness);
        // Heads for the opposite side, turned by at most `randomness` degrees. At 0 the shake goes
        // back and forth on one line.
        direction = AngleAxis(miss, noise.OnUnitSphere()) * -direction;
    }
    // The peaks are drawn once, so loops and restarts repeat the same shake. Linear, because
    // SwingTrack already eases each swing.
    return Start<SwingTrack>(node, duration, node, channel, std::move(peaks)).Ease(Ease::Linear);
}

}  // namespace

template <class Type>
Tween Tween::To(Target target, std::type_identity_t<std::function<Type()>> get,
                std::type_identity_t<std::function<void(Type)>> set, Type to, Seconds duration) {
    // A color is blended as a Vec4, which has the arithmetic and the distance that ValueTrack
    // needs.
    if constexpr (std::is_same_v<Type, Color>) {
        return Start<ValueTrack<Vec4>>(
            target, duration, [get] { return get().ToVec4(); },
            [set](Vec4 value) {
                set({value.r, value.g, value.b, value.a});
            },
            to.ToVec4());
    } else {
        return Start<ValueTrack<Type>>(target, duration, std::move(get), std::move(set), to);
    }
}

// The template is defined in this source file, so other files can link only to the types listed
// here.
template Tween Tween::To<float>(Target, std::function<float()>, std::function<void(float)>, float, Seconds);
template Tween Tween::To<Vec2>(Target, std::function<Vec2()>, std::function<void(Vec2)>, Vec2, Seconds);
template Tween Tween::To<Vec3>(Target, std::function<Vec3()>, std::function<void(Vec3)>, Vec3, Seconds);
template Tween Tween::To<Color>(Target, std::function<Color()>, std::function<void(Color)>, Color, Seconds);

Tween Tween::Value(Target target, float from, float to, Seconds duration, std::function<void(float)> set) {
    // A fixed start instead of one that is read, so the tween does not depend on what `set` has
    // changed.
    const auto get = [from] { return from; };
    return To(target, get, std::move(set), to, duration);
}

Tween Tween::Move(Ref<Node> node, Vec3 to, Seconds duration) {
    return Start<PoseTrack>(node, duration, node, kPosition, to);
}

Tween Tween::LocalMove(Ref<Node> node, Vec3 to, Seconds duration) {
    return Start<PoseTrack>(node, duration, node, kLocalPosition, to);
}

Tween Tween::LocalMoveY(Ref<Node> node, float to, Seconds duration) {
    const auto get = [node] { return node->LocalPosition().y; };
    // Reads x and z anew at each write, so that whatever else moves the node along them is kept.
    const auto set = [node](float y) { node->SetLocalPosition({node->LocalPosition().x, y, node->LocalPosition().z}); };
    return To(node, get, set, to, duration);
}

Tween Tween::Scale(Ref<Node> node, Vec3 to, Seconds duration) {
    return Start<PoseTrack>(node, duration, node, kScale, to);
}

Tween Tween::Rotate(Ref<Node> node, Vec3 eulerAngles, Seconds duration, Turn turn) {
    return Start<TurnTrack>(node, duration, node, kAngles, eulerAngles, turn);
}

Tween Tween::LocalRotate(Ref<Node> node, Vec3 eulerAngles, Seconds duration, Turn turn) {
    return Start<TurnTrack>(node, duration, node, kLocalAngles, eulerAngles, turn);
}

Tween Tween::RotateAlongArc(Ref<Node> node, Quat to, Seconds duration) {
    return Start<ArcTrack>(node, duration, node, to);
}

Tween Tween::Jump(Ref<Node> node, Vec3 to, float height, Seconds duration) {
    // An eased progress would distort the parabola, which already slows down towards its top.
    return Start<JumpTrack>(node, duration, node, to, height).Ease(Engine::Ease::Linear);
}

Tween Tween::Path(Ref<Node> node, std::vector<Vec3> points, Seconds duration) {
    return Start<PathTrack>(node, duration, node, kPosition, std::move(points));
}

Tween Tween::LocalPath(Ref<Node> node, std::vector<Vec3> points, Seconds duration) {
    return Start<PathTrack>(node, duration, node, kLocalPosition, std::move(points));
}

Tween Tween::PunchScale(Ref<Node> node, Vec3 punch, Seconds duration, int vibrato, float elasticity) {
    std::vector<Vec3> peaks;
    for (const float size : FadingSwings(duration, vibrato)) {
        // Even peaks go the way of the punch and odd ones the other way, scaled by elasticity. A
        // punch of 0.5 with an elasticity of 0.4 and sizes 1, 0.9 and 0.8 gives 0.5, -0.18 and
        // 0.4; with an elasticity of 0 the odd peaks are at rest.
        peaks.push_back(punch * size * (peaks.size() % 2 == 0 ? 1.0f : -Clamp01(elasticity)));
    }
    return Start<SwingTrack>(node, duration, node, Channel::Scale, std::move(peaks)).Ease(Engine::Ease::Linear);
}

Tween Tween::ShakePosition(Ref<Node> node, Seconds duration, ShakeSettings settings) {
    return Shake(node, Channel::Position, duration, settings);
}

Tween Tween::ShakeRotation(Ref<Node> node, Seconds duration, ShakeSettings settings) {
    return Shake(node, Channel::Rotation, duration, settings);
}

}  // namespace Engine
