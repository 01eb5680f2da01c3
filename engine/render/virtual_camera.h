#pragma once

#include "engine/assets/assets.h"
#include "engine/render/camera.h"

namespace Engine {

/// How a camera trembles at gains of 1.
class NoiseProfile : public DataAsset {
public:
    static void Describe(Fields<NoiseProfile>& f);

    Vec3 positionAmplitude;
    Vec3 rotationAmplitude{0.15f, 0.15f, 0.1f};  ///< Degrees.
    float frequency = 24;                        ///< Hertz.
};

/// Shakes the view while it has a profile. The node itself never moves.
struct NoiseChannel {
    const NoiseProfile* profile = nullptr;
    float amplitudeGain = 1;
    float frequencyGain = 1;
};

/// A point of view that a `CameraDirector` may take: that of the highest priority, then the latest enabled or changed.
class VirtualCamera : public Component {
public:
    static void Describe(Fields<VirtualCamera>& f);

    int Priority() const { return priority_; }
    void SetPriority(int priority);
    Lens& GetLens() { return lens_; }
    NoiseChannel& Noise() { return noise_; }
    /// The view turns to this node, whatever the camera's own rotation.
    void SetLookAt(Node* target);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class CameraDirector;

    int priority_ = 10;
    Lens lens_;
    Handle<Node> lookAt_;
    NoiseChannel noise_;
};

/// Beside a `Camera`: gives it the pose and lens of the live virtual camera after the late hooks. It blends to a new
/// one, and cuts when there was none or the old one is destroyed.
class CameraDirector : public Component {
public:
    static void Describe(Fields<CameraDirector>& f);

    /// Null when no virtual camera is running.
    VirtualCamera* ActiveVirtualCamera() const;
    bool IsBlending() const { return blendElapsed_ < blendTime_.count(); }
    /// The share of the blend's time that has passed; 1 when there is no blend.
    float BlendProgress() const { return IsBlending() ? blendElapsed_ / blendTime_.count() : 1; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct VirtualCameraSystem;

    struct Shot {
        /// A shot with something to look at keeps it in view from wherever a blend takes the camera.
        Quat RotationAt(Vec3 from) const { return lookAt ? LookRotation(*lookAt - from) : rotation; }

        Vec3 position;
        Quat rotation;
        Lens lens;
        std::optional<Vec3> lookAt{};
    };

    void Direct();
    void Shake(Shot& shot, const NoiseChannel& noise);

    Seconds blendTime_ = 1s;
    float blendElapsed_ = kInfinity;
    float noisePhase_ = 0;
    Handle<VirtualCamera> live_;
    Shot blendFrom_, steady_;
};

}  // namespace Engine
