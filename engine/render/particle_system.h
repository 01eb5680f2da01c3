#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/base/random.h"
#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"
#include "engine/tween/animation_curve.h"

namespace Engine {

/// What each particle draws one value from. Authored as a number or as [min, max].
struct FloatRange {
    float min = 0.0f;
    float max = min;
};

void ReadValue(const Source& source, FloatRange& value);

/// Emits and draws sprites that face the camera, or that a `CanvasParticles` at or above its node puts on a canvas.
/// Lengths and speeds are in the node's own units, so scaling the node scales the whole effect.
class ParticleSystem : public Drawable {
public:
    struct Quad {
        std::array<Vec3, 4> corners;  ///< In the world: bottom left, bottom right, top right, top left.
        Color color;
    };

    static void Describe(Fields<ParticleSystem>& f);

    /// These three act on the systems below this node too. `Play` leaves one that is emitting alone.
    void Play();
    /// Stops emitting; the particles live on.
    void Stop();
    void Clear();
    /// From `Play` until `Stop`, or until it has finished emitting and the last particle is gone.
    bool IsPlaying() const { return isPlaying_; }
    std::size_t ParticleCount() const { return particles_.size(); }

    /// Particles per second.
    float EmissionRate() const { return rate_; }
    void SetEmissionRate(float rate) { rate_ = rate; }
    float SimulationSpeed() const { return simulationSpeed_; }
    void SetSimulationSpeed(float speed) { simulationSpeed_ = speed; }

    /// The particles, turned towards a viewer with this rotation.
    std::vector<Quad> Quads(Quat viewer) const;
    const std::shared_ptr<Texture>& GetSprite() const { return sprite_; }
    BlendMode Blend() const { return blend_; }
    void HideFromCameras() { isSeenByCameras_ = false; }
    void Submit(RenderQueue& queue) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnLateUpdate() override;
    void OnDisable() override;

private:
    struct Particle {
        Vec3 position, velocity;  ///< In the world, or in the node's space when `followsNode_`.
        float scale = 1.0f;       ///< From the node's units to those of `position`.
        float age = 0.0f, lifetime = 0.0f;
        float size = 0.0f;
        float angle = 0.0f, spin = 0.0f, flutter = 0.0f;
        Color color;
    };

    void StartEmitting();
    void Emit(float delta);
    void Spawn(float age);
    void Move(Particle& particle, float delta) const;
    Vec3 DrawDirection();
    float Draw(FloatRange range) { return noise_.Range(range.min, range.max); }
    float NodeScale() const;

    std::shared_ptr<Texture> sprite_;
    BlendMode blend_ = BlendMode::Alpha;
    std::vector<Color> colors_{Color()};

    bool autoPlay_ = false;
    bool loop_ = false;
    float duration_ = 0.0f;
    float rate_ = 0.0f;
    int burst_ = 0;
    float simulationSpeed_ = 1.0f;
    bool followsNode_ = false;

    Vec3 direction_ = kUp;
    float spread_ = 180.0f;
    bool flat_ = false;
    FloatRange radius_;
    Vec3 box_;

    FloatRange lifetime_{1.0f}, speed_{1.0f}, size_{0.1f}, rotation_, spin_, flutter_;
    Vec3 gravity_;
    float drag_ = 0.0f;
    float stretch_ = 0.0f;
    AnimationCurve sizeOverLife_ = AnimationCurve::Constant(1.0f);
    AnimationCurve alphaOverLife_ = AnimationCurve::Constant(1.0f);

    std::vector<Particle> particles_;
    RandomGenerator noise_;  ///< Particles are only for show, so they leave the game's shared generator alone.
    bool isPlaying_ = false;
    bool isEmitting_ = false;
    bool isBurstDue_ = false;
    bool isSeenByCameras_ = true;
    float cycleTime_ = 0.0f;
    float owed_ = 0.0f;  ///< The fraction of a particle that the rate has not made yet.
    DrawList drawn_;
};

}  // namespace Engine
