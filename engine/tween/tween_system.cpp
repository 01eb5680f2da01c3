/*
 * Keeps the states of all tweens in a pool and drives them by phase. In the Tweens phase it
 * advances the active ones, frees the slots of the killed ones and then lays the requested
 * displacements over the finished poses; the next Input phase takes these off again. A handle is a
 * slot index plus a serial, so it stops matching once its slot is freed. Slots are freed only
 * after the advance, which keeps indices and item pointers valid while callbacks run.
 */
#include "engine/tween/tween_system.h"

#include <algorithm>

namespace Engine {
namespace {

using Channel = TweenSystem::Channel;

/// Unique across runtimes, so that a handle kept from an earlier one finds nothing.
std::uint64_t lastSerial = 0;

Vec4 Pack(Quat rotation) {
    return {rotation.x, rotation.y, rotation.z, rotation.w};
}

Vec4 ReadChannel(const Node& node, Channel channel) {
    if (channel == Channel::Rotation) return Pack(node.LocalRotation());
    return {channel == Channel::Position ? node.LocalPosition() : node.LocalScale(), 0.0f};
}

void WriteChannel(Node& node, Channel channel, Vec4 value) {
    switch (channel) {
        case Channel::Position:
            return node.SetLocalPosition(Vec3(value));
        case Channel::Rotation:
            // Quat takes w first, while Pack puts it last.
            return node.SetLocalRotation(Quat(value.w, value.x, value.y, value.z));
        case Channel::Scale:
            return node.SetLocalScale(Vec3(value));
    }
}

}  // namespace

void TweenSystem::Run(Phase phase) {
    if (phase == Phase::Input) TakeOffDisplacements();
    if (phase != Phase::Tweens) return;
    Advance();
    ReleaseEnded();
    PutOnDisplacements();
}

void TweenSystem::Reserve(std::size_t count) {
    while (pool_.size() < count) {
        free_.push_back(static_cast<std::uint32_t>(pool_.size()));
        // A deque keeps references valid when it grows at the end, which Advance relies on when a
        // callback starts a tween.
        pool_.emplace_back();
    }
}

Tween TweenSystem::Start(Tween::Target target, std::unique_ptr<TweenTrack> track, Seconds duration) {
    if (!target) return {};
    if (free_.empty()) Reserve(pool_.size() + 1);
    const std::uint32_t index = active_.emplace_back(free_.back());
    free_.pop_back();

    TweenState& state = pool_[index];
    state.serial = ++lastSerial;
    state.target = target;
    state.track = std::move(track);
    // Zero and negative durations both become 0, so the tween completes in its first update after
    // the delay.
    state.duration = duration.count() > 0.0f ? duration.count() : 0.0f;
    return {index, state.serial};
}

TweenState* TweenSystem::Find(const Tween& tween) {
    if (tween.index_ >= pool_.size()) return nullptr;
    TweenState& state = pool_[tween.index_];
    // An empty tween has serial 0 like a free slot; it is turned away because a free slot has no
    // target and so is not alive.
    return state.serial == tween.serial_ && state.IsAlive() ? &state : nullptr;
}

std::vector<Tween> TweenSystem::FindAll(const Object* key) const {
    std::vector<Tween> found;
    for (const std::uint32_t index : active_) {
        const TweenState& state = pool_[index];
        if (!state.nested && state.IsAlive() && state.AnswersTo(key)) found.push_back({index, state.serial});
    }
    return found;
}

void TweenSystem::Displace(Handle<Node> node, Channel channel, Vec3 offset) {
    // Requests for the same channel of a node replace each other rather than add up, and a zero
    // offset withdraws the last one.
    std::erase_if(requested_,
                  [&](const Displacement& other) { return other.node == node && other.channel == channel; });
    if (offset != Vec3()) requested_.push_back({node, channel, offset});
}

void TweenSystem::Advance() {
    // By index, and only those that were there before: callbacks start more.
    for (std::size_t i = 0, count = active_.size(); i < count; ++i) {
        TweenState& state = pool_[active_[i]];
        if (state.nested || state.killed) continue;
        if (state.IsAlive() && !state.paused && !state.completed) {
            try {
                state.Advance(Time::Delta());
            } catch (const std::exception&) {
                LogException(std::current_exception());
                state.Kill();
            }
        }
        // Also marks tweens whose target, id or owner has gone, so that their waiters wake and
        // ReleaseEnded finds them.
        if (!state.IsAlive() || (state.completed && !state.keepAlive)) state.Kill();
    }
}

void TweenSystem::ReleaseEnded() {
    std::erase_if(active_, [this](std::uint32_t index) {
        if (!pool_[index].killed) return false;
        // Resets the serial to 0 and drops the track and the callbacks with all they captured.
        pool_[index] = {};
        free_.push_back(index);
        return true;
    });
}

void TweenSystem::PutOnDisplacements() {
    // `applied_` was emptied in the Input phase, so the swap also clears the requests. A
    // displacement lasts one frame, and a paused or killed shake ends by no longer asking.
    applied_.swap(requested_);
    for (auto& [node, channel, offset, rest, displaced] : applied_) {
        if (!node) continue;
        rest = ReadChannel(*node, channel);
        WriteChannel(
            *node, channel,
            channel == Channel::Rotation ? Pack(node->LocalRotation() * Euler(offset)) : rest + Vec4(offset, 0));
        // Read back rather than computed, because the node may not return exactly what was written
        // and the later comparison is exact.
        displaced = ReadChannel(*node, channel);
    }
}

void TweenSystem::TakeOffDisplacements() {
    for (const auto& [node, channel, offset, rest, displaced] : applied_) {
        // A pose that somebody has set since then stands.
        if (node && ReadChannel(*node, channel) == displaced) WriteChannel(*node, channel, rest);
    }
    applied_.clear();
}

}  // namespace Engine
