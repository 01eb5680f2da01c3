#pragma once

#include "engine/async/task.h"
#include "engine/scene/authored_event.h"
#include "engine/tween/tween.h"
#include "game/levels/data/handler_base.h"
#include "game/levels/data/material_change_setting.h"
#include "game/levels/diseases/disease_data.h"
#include "game/levels/organ_handler.h"

namespace Engine {
class ParticleSystem;
class Rigidbody;
}  // namespace Engine

namespace Sanavel {

struct StepChanged;

/// An ailment: its place on the organ, its progress from 0 to 1, and what happens when it is cured. The kinds derive
/// from it; the plainest ones use it as it is.
class DiseaseHandler : public HandlerBase<DiseaseData> {
public:
    /// As a setup index: the ailment stays where it is.
    static constexpr int kNotPlaced = -1;

    static void Describe(Fields<DiseaseHandler>& f);

    /// Puts `root`, the root of the ailment's template, on the spawn point and fires `DiseaseCreated`.
    virtual void Init(int setupIndex, Node& root);

    // These two are ignored once it is cured. Reaching 1 cures it.
    virtual void IncreaseProgress(float progress);
    virtual void SetProgress(float progress);
    /// Adds progress without announcing it. Passing 1 calls `OnProgressComplete`.
    virtual void Interact(float value);
    /// There is no unlocking.
    virtual void Lock();
    /// For kinds with a part that follows the tool's tip.
    virtual void SetTweezersPos(Vec3 /*tweezersPos*/) {}

    /// Where a hint shows the player to work on it: where it lies unless a kind says otherwise.
    virtual Vec3 HintPoint() const { return GetNode().Position(); }

    bool IsCompleted() const { return isCompleted_; }
    bool IsLocked() const { return isLocked_; }
    /// Not clamped.
    float CurrentProgress() const { return currentProgress_; }

    void EvaluateAchievement();
    /// Scales the "scaleAnimTargets" away.
    Task<> ScaleAnim();

protected:
    static constexpr Seconds kLifeAfterDrop = 2s;

    /// The torque for something that is thrown off.
    static Vec3 RandomTumble();

    /// Draws the player's eye to the ailment when the step that begins is its own.
    virtual void OnStepChanged(const StepChanged& signal);
    /// Fires `ProgressUpdated`.
    virtual void OnProgressUpdated();
    /// The cure, once: drops, scales away, plays the particles and fires `DiseaseDestroyed`.
    virtual void Complete();
    /// Throws the droppables off and, if there are any, destroys the ailment 2 s later.
    virtual void Drop();
    virtual void OnProgressComplete() { Complete(); }

    /// The organ as the kind that this ailment is made for. Throws std::bad_cast on another organ.
    template <class Organ>
    Organ& OrganAs() const {
        return dynamic_cast<Organ&>(*organHandler_);
    }

    SignalBus* signalBus_ = nullptr;
    Handle<OrganHandler> organHandler_;
    std::vector<Handle<Rigidbody>> droppables_;
    std::vector<Handle<ParticleSystem>> completeParticles_;
    bool isCompleted_ = false;
    bool isLocked_ = false;
    float currentProgress_ = 0;
    int setupIndex_ = 0;

private:
    static constexpr float kDefaultScaleValue = 1.4f;

    void Place(Node& root, Node& spawnPoint);
    void ScaleAnimation();
    void GlowAnimationAutomated();

    Handle<ClinicHandler> clinicHandler_;
    std::vector<MaterialChangeSetting> materialChangeSettings_;
    float forceValue_ = 1;
    Handle<ParticleSystem> lockOnParticle_;
    AuthoredEvent onComplete_;
    bool setParticleParentToNull_ = false;

    // Scaling away.
    std::vector<Handle<Node>> scaleAnimTargets_;
    Seconds scaleDelay_{};
    Vec3 scaleTarget_{};
    Seconds scaleTime_{};
    bool destroyAfterScale_ = false;

    // Highlights.
    bool scaleAnimationDisabled_ = false;
    float scaleValue_ = kDefaultScaleValue;
    Tween pulse_;
    Handle<MeshRenderer> glowRenderer_;
    float glowAmount_ = 1;
    std::vector<Handle<Node>> scaleTargets_;
    float scaleAmount_ = 1;
};

}  // namespace Sanavel
