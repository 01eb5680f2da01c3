#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "engine/base/random.h"
#include "engine/scene/runtime.h"
#include "engine/tween/tween_state.h"

namespace Engine {

/// The pool of all tweens, which it advances once a frame in the order they were made.
class TweenSystem final : public System {
public:
    enum class Channel { Position, Rotation, Scale };

    void Run(Phase phase) override;

    /// Makes room for this many tweens and sequences; the pool still grows beyond that when it has to.
    void Reserve(std::size_t count);
    std::size_t ActiveCount() const { return active_.size(); }

    Tween Start(Tween::Target target, std::unique_ptr<TweenTrack> track, Seconds duration);
    TweenState* Find(const Tween& tween);
    /// The living tweens that answer to `key` and are not part of a sequence.
    std::vector<Tween> FindAll(const Object* key) const;

    /// Offsets part of a node's local pose from this frame's tween update to the start of the next frame.
    void Displace(Handle<Node> node, Channel channel, Vec3 offset);
    /// For shakes, which are only for show and so leave the game's shared generator alone.
    RandomGenerator& Noise() { return noise_; }

private:
    struct Displacement {
        Handle<Node> node;
        Channel channel;
        Vec3 offset;
        Vec4 rest, displaced;
    };

    void Advance();
    void ReleaseEnded();
    void PutOnDisplacements();
    void TakeOffDisplacements();

    std::deque<TweenState> pool_;
    std::vector<std::uint32_t> free_, active_;
    std::vector<Displacement> requested_, applied_;
    RandomGenerator noise_;
};

}  // namespace Engine
