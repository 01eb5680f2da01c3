#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/async/task.h"
#include "engine/di/container.h"
#include "engine/scene/template.h"
#include "engine/ui/sprite.h"
#include "game/core/audio/audio_players.h"
#include "game/core/audio/sound_service.h"
#include "game/meta/currency/distorted_movement_settings.h"

namespace Engine {
class Image;
}

namespace Sanavel {

/// One flying gem: it bursts out, curves to its target with a rising speed, and fades there or hops aside.
class YelnFlowPiece : public Component {
public:
    static void Describe(Fields<YelnFlowPiece>& f);

    void Construct(SoundService& soundService, AudioService& audioService);
    void SetVisual(const Sprite& sprite);
    /// `moveTarget` is in the space of the piece's parent.
    Task<> Start(Seconds delay, double yelnValue, Vec2 moveTarget, DistortedMovementSettings distortedMovementSettings);
    /// When it has finished.
    virtual void Dispose() { GetNode().Destroy(); }

    /// Called on arrival with the gems that it carries.
    std::function<void(double)> OnYelnReach;

private:
    void OnCreate() override;
    void OnUpdate() override;

    void Fly(float dt);
    void Arrive();
    void FadeOut();
    void Hop();
    void PlayFeedback(const std::string& sound, const AutomatedAudioPlayer& player) const;
    Vec2 Position() const { return GetNode().LocalPosition(); }
    void SetPosition(Vec2 position) { GetNode().SetLocalPosition({position, 0}); }

    Handle<Image> shadow_, image_;
    std::string spawnSound_ = SoundType::Common::YelnSpawn;
    std::string reachSound_ = SoundType::Common::YelnReach;
    AutomatedAudioPlayer startAudioPlayer_, endAudioPlayer_;
    SoundService* soundService_ = nullptr;
    AudioService* audioService_ = nullptr;

    DistortedMovementSettings settings_;
    bool isReached_ = false;
    bool hasStarted_ = false;
    float moveSpeedFactor_ = 0;
    Vec2 drift_;
    float flowDelay_ = 0;  ///< Seconds of drift left before it homes in.
    double yelnValue_ = 0;
    Vec2 moveTarget_;
    Color initialShadowColor_;
};

/// A piece that goes back to its factory when it has finished.
class PoolableYelnFlowPiece : public YelnFlowPiece {
public:
    /// The pool of one currency's pieces, bound under the currency's id. It starts empty.
    class Factory : public Object {
    public:
        Factory(Container& container, Template piece) : container_(container), piece_(std::move(piece)) {}

        /// An active piece under `parent`; none when the currency has no template.
        PoolableYelnFlowPiece* Create(Node& parent);
        void Despawn(PoolableYelnFlowPiece& piece);

    private:
        Container& container_;
        Template piece_;
        std::vector<Handle<PoolableYelnFlowPiece>> idle_;
    };

    void Dispose() override;

private:
    void OnSpawned(Factory& memoryPool) { memoryPool_ = &memoryPool; }
    void OnDespawned();

    Handle<Factory> memoryPool_;
};

}  // namespace Sanavel
