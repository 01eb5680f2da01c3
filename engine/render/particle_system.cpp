/*
 * Simulates small sprites and turns them into quads that face a viewer. Each late update moves the
 * living particles, emits new ones and drops the expired; submitting builds the quads for the
 * queue's camera. Positions and velocities are in the node's space when the system follows its
 * node and in the world otherwise, and spawning, drawing and scaling all depend on that choice.
 * Starting, stopping and clearing reach the systems below the node as well.
 */
#include "engine/render/particle_system.h"

#include "engine/assets/fields.h"
#include "engine/render/camera.h"
#include "engine/render/render_queue.h"
#include "engine/render/texture.h"

namespace Engine {
namespace {

// Limits the living particles, and also the debt that `owed_` can build up.
constexpr std::size_t kMostParticles = 600;
// In the order of `Quad::corners`, with v running downwards.
const std::array<Vec2, 4> kCornerUvs{{{0, 1}, {1, 1}, {1, 0}, {0, 0}}};

}  // namespace

REGISTER_TYPE(ParticleSystem);

void ReadValue(const Source& source, FloatRange& value) {
    const auto ends = Read<Vec2>(source);
    value = {ends.x, ends.y};
}

void ParticleSystem::Describe(Fields<ParticleSystem>& f) {
    f.Base<Drawable>();
    f.Optional("sprite", &ParticleSystem::sprite_);
    f.Optional("blend", &ParticleSystem::blend_);
    f.Optional("colors", &ParticleSystem::colors_);
    // `Spawn` picks an entry by random index, so there has to be one.
    f.Check(!f.Self().colors_.empty(), "colors", "needs at least one colour");
    f.Optional("autoPlay", &ParticleSystem::autoPlay_);
    f.Optional("loop", &ParticleSystem::loop_);
    f.Optional("duration", &ParticleSystem::duration_);
    f.Optional("rate", &ParticleSystem::rate_);
    f.Optional("burst", &ParticleSystem::burst_);
    // Compares by value across signedness: a burst of -1 passes instead of turning into a huge
    // number, and `Emit` spawns nothing for it.
    f.Check(std::cmp_less_equal(f.Self().burst_, kMostParticles), "burst", "is more than a system can show");
    f.Optional("simulationSpeed", &ParticleSystem::simulationSpeed_);
    f.Optional("followsNode", &ParticleSystem::followsNode_);
    f.Optional("direction", &ParticleSystem::direction_);
    f.Optional("spread", &ParticleSystem::spread_);
    f.Optional("flat", &ParticleSystem::flat_);
    f.Optional("radius", &ParticleSystem::radius_);
    f.Optional("box", &ParticleSystem::box_);
    f.Optional("lifetime", &ParticleSystem::lifetime_);
    f.Optional("speed", &ParticleSystem::speed_);
    f.Optional("size", &ParticleSystem::size_);
    f.Optional("rotation", &ParticleSystem::rotation_);
    f.Optional("spin", &ParticleSystem::spin_);
    f.Optional("flutter", &ParticleSystem::flutter_);
    f.Optional("gravity", &ParticleSystem::gravity_);
    f.Optional("drag", &ParticleSystem::drag_);
    f.Optional("stretch", &ParticleSystem::stretch_);
    f.Optional("sizeOverLife", &ParticleSystem::sizeOverLife_);
    f.Optional("alphaOverLife", &ParticleSystem::alphaOverLife_);
    f.Action("Play", &ParticleSystem::Play);
    f.Action("Stop", &ParticleSystem::Stop);
}

void ParticleSystem::Play() {
    // Calls `StartEmitting` and not `Play`, which would walk the same subtrees over again.
    for (auto* system : GetNode().GetComponentsInChildren<ParticleSystem>()) system->StartEmitting();
}

void ParticleSystem::Stop() {
    for (auto* system : GetNode().GetComponentsInChildren<ParticleSystem>()) {
        // `OnLateUpdate` doesn't look at `isPlaying_`, so the remaining particles move and age to
        // their end.
        system->isPlaying_ = system->isEmitting_ = false;
    }
}

void ParticleSystem::Clear() {
    for (auto* system : GetNode().GetComponentsInChildren<ParticleSystem>()) system->particles_.clear();
}

std::vector<ParticleSystem::Quad> ParticleSystem::Quads(Quat viewer) const {
    const Mat4 toWorld = followsNode_ ? GetNode().WorldMatrix() : Mat4(1.0f);
    const float scale = followsNode_ ? NodeScale() : 1.0f;
    const Vec3 right = viewer * kRight, up = viewer * kUp;
    std::vector<Quad> quads;
    quads.reserve(particles_.size());
    for (const Particle& particle : particles_) {
        const float life = particle.age / particle.lifetime;
        // Half the size, as the corners lie on both sides of the centre. One of the two scales is
        // 1: a world particle carries the scale of its birth, a following one takes the node's of
        // now. Size 0.1 at scale 2 gives 0.1.
        Vec2 extent(particle.size * particle.scale * scale * sizeOverLife_.Evaluate(life) / 2.0f);
        Vec2 upright(-std::sin(particle.angle), std::cos(particle.angle));
        if (stretch_ > 0.0f) {
            const Vec3 velocity(toWorld * Vec4(particle.velocity, 0.0f));
            const Vec2 seen(glm::dot(velocity, right), glm::dot(velocity, up));
            // A particle that flies straight at the viewer has no direction on screen and keeps
            // its own angle.
            if (Normalized(seen) != Vec2()) upright = Normalized(seen);
            // Dividing by the scale brings the speed back to the node's units, so a scaled effect
            // keeps its proportions. With a stretch of 0.5, a speed of 4 makes the sprite three
            // times as long at any scale.
            extent.y *= 1.0f + stretch_ * glm::length(seen) / (particle.scale * scale);
        }
        // Looks like a sheet tumbling over: at 90 degrees a second the height is gone after one
        // second and upside down after two.
        extent.y *= std::cos(particle.flutter * particle.age);

        const Vec3 center(toWorld * Vec4(particle.position, 1.0f));
        const Vec3 x = (right * upright.y - up * upright.x) * extent.x;
        const Vec3 y = (right * upright.x + up * upright.y) * extent.y;
        quads.push_back({{center - x - y, center + x - y, center + x + y, center - x + y},
                         particle.color.WithAlpha(particle.color.a * Clamp01(alphaOverLife_.Evaluate(life)))});
    }
    return quads;
}

void ParticleSystem::Submit(RenderQueue& queue) {
    if (particles_.empty() || !isSeenByCameras_) return;
    const Node& eye = queue.GetCamera().GetNode();
    drawn_.Clear();
    for (const auto& [corners, color] : Quads(eye.Rotation())) {
        // Most particles start on a surface, which would cut them in half.
        const Vec3 lift = Normalized(eye.Position() - corners[0]) * glm::distance(corners[0], corners[1]);
        std::array<DrawVertex, 4> vertices;
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            vertices[i] = {corners[i] + lift, kCornerUvs[i], Color32::From(color)};
        }
        drawn_.AddQuad({.texture = sprite_.get(), .blend = blend_}, vertices);
    }
    queue.Add(drawn_, GetNode().Position());
}

void ParticleSystem::OnCreate() {
    // Widened before the shift, so that the index survives in the upper half: index 3 and
    // generation 1 give 3 * 2^32 + 1.
    noise_ = RandomGenerator(std::uint64_t{Id().index} << 32 | Id().generation);
}

void ParticleSystem::OnEnable() {
    Drawable::OnEnable();
    if (autoPlay_) Play();
}

void ParticleSystem::OnLateUpdate() {
    const float delta = Time::Delta() * simulationSpeed_;
    // Comes before `Emit`, because `Spawn` already moves a new particle by its age; the other way
    // round it would move twice.
    for (Particle& particle : particles_) Move(particle, delta);
    if (isEmitting_) Emit(delta);
    // Comes after `Emit`, so a particle born older than its lifetime is not shown.
    std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.lifetime; });
    if (!isEmitting_ && particles_.empty()) isPlaying_ = false;
}

void ParticleSystem::OnDisable() {
    Drawable::OnDisable();
    isPlaying_ = isEmitting_ = false;
    particles_.clear();
}

void ParticleSystem::StartEmitting() {
    // Leaves a running cycle alone. After `Stop`, a new start begins the cycle afresh with a
    // burst, among any particles still alive.
    if (isEmitting_) return;
    isPlaying_ = isEmitting_ = isBurstDue_ = true;
    cycleTime_ = 0.0f;
}

void ParticleSystem::Emit(float delta) {
    // Reading the flag also clears it, so the burst comes once in a cycle.
    for (int i = std::exchange(isBurstDue_, false) ? burst_ : 0; i > 0; --i) Spawn(0.0f);

    // A stream is spread over the frame, or it would come out in puffs.
    const float span = loop_ ? delta : Clamp(duration_ - cycleTime_, 0.0f, delta);
    // The remainder carries over: a rate of 10 over 0.25 seconds owes 2.5, which spawns two and
    // keeps 0.5. The cap keeps a long frame from leaving a backlog.
    owed_ = std::min(owed_ + std::max(rate_, 0.0f) * span, static_cast<float>(kMostParticles));
    for (; owed_ >= 1.0f; owed_ -= 1.0f) Spawn(noise_.Range(0.0f, span));

    cycleTime_ += delta;
    if (cycleTime_ < duration_) return;
    cycleTime_ = 0.0f;
    isEmitting_ = loop_;
    // With a duration of zero each step ends a cycle, and a looping system would otherwise burst
    // in every frame.
    isBurstDue_ = duration_ > 0.0f;
}

void ParticleSystem::Spawn(float age) {
    if (particles_.size() >= kMostParticles) return;
    const Vec3 direction = DrawDirection();
    Particle particle;
    // Placed along the direction of flight, so particles leave the centre outwards.
    particle.position = direction * Draw(radius_);
    for (int axis = 0; axis < 3; ++axis) particle.position[axis] += box_[axis] * noise_.Range(-0.5f, 0.5f);
    particle.velocity = direction * Draw(speed_);
    particle.lifetime = Draw(lifetime_);
    particle.size = Draw(size_);
    particle.angle = glm::radians(Draw(rotation_));
    particle.spin = glm::radians(Draw(spin_));
    particle.flutter = glm::radians(Draw(flutter_));
    particle.color = colors_[noise_.Range(0, static_cast<int>(colors_.size()))];
    // From here on the particle belongs to the world, so later movement of the node leaves it
    // behind.
    if (!followsNode_) {
        particle.scale = NodeScale();
        particle.position = GetNode().TransformPoint(particle.position);
        particle.velocity = GetNode().TransformDirection(particle.velocity) * particle.scale;
    }
    // Catches up on the part of the frame since its birth.
    Move(particle, age);
    // At scale zero there is nothing to see, and `Quads` divides by the scale.
    if (NodeScale() > 0.0f) particles_.push_back(particle);
}

void ParticleSystem::Move(Particle& particle, float delta) const {
    particle.age += delta;
    // Dividing lets drag slow a particle without ever reversing it. With a drag of 4 and a step of
    // 0.5 the velocity falls to a third, where subtracting the loss would flip its sign. Gravity
    // is scaled to the units of `position`.
    particle.velocity = (particle.velocity + gravity_ * (particle.scale * delta)) / (1.0f + drag_ * delta);
    particle.position += particle.velocity * delta;
    particle.angle += particle.spin * delta;
}

Vec3 ParticleSystem::DrawDirection() {
    // Turns about the z axis alone, so a direction in the xy plane stays there.
    if (flat_) return AngleAxis(noise_.Range(-spread_, spread_), kForward) * Normalized(direction_);
    // Evenly over the cap of a sphere.
    const float along = noise_.Range(std::cos(glm::radians(spread_)), 1.0f);
    const float around = noise_.Range(0.0f, 2.0f * kPi);
    // Rounding could take the difference just below zero, and the root would be NaN.
    const float across = std::sqrt(std::max(1.0f - along * along, 0.0f));
    return FromToRotation(kForward, direction_) * Vec3(across * std::cos(around), across * std::sin(around), along);
}

float ParticleSystem::NodeScale() const {
    // Without z, which a canvas does not scale.
    const Vec3 scale = glm::abs(GetNode().WorldScale());
    return std::max(scale.x, scale.y);
}

}  // namespace Engine
