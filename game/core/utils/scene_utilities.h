#pragma once

#include <vector>

#include "engine/scene/authored_event.h"
#include "engine/scene/template.h"
#include "game/prelude.h"

// Small components for scenes and templates to place.
namespace Sanavel {

class CameraService;

/// Keeps its node's forward axis pointing at the main camera.
class LookAtCamera : public Component {
public:
    static void Describe(Fields<LookAtCamera>& f);

private:
    void OnLateUpdate() override;

    CameraService* cameraService_ = nullptr;
};

/// Switches its node off on the platforms that it is not meant for.
class PlatformDependencyHandler : public Component {
public:
    static void Describe(Fields<PlatformDependencyHandler>& f);

private:
    void OnCreate() override;

    bool isIOS_ = false;
    bool isAndroid_ = false;
};

/// Makes its node outlive its scene.
class PersistentSceneObject : public Component {
private:
    void OnCreate() override;
};

/// Makes the way that a finger moves before a press becomes a drag equally long on every screen.
class AdaptingEventSystemDragThreshold : public Component {
public:
    static void Describe(Fields<AdaptingEventSystemDragThreshold>& f);

    void UpdatePixelDrag(float screenDpi) const;

private:
    void OnCreate() override;

    int referenceDPI_ = 100;
    float referencePixelDrag_ = 8;
    bool runOnCreate_ = true;
};

/// Puts one of its templates, or nothing, at each target, all equally likely.
class RandomObjectSpawner : public Component {
public:
    static void Describe(Fields<RandomObjectSpawner>& f);

private:
    void OnStart() override;

    std::vector<Template> templates_;
    std::vector<Handle<Node>> spawnTargets_;
};

enum class EvaluationCondition { HasNoTargets };

/// Fires its event once all of its targets are gone, and disables itself.
class ConditionalEvaluator : public Component {
public:
    static void Describe(Fields<ConditionalEvaluator>& f);

private:
    void OnUpdate() override;

    std::vector<Handle<Node>> targets_;
    EvaluationCondition targetCondition_ = EvaluationCondition::HasNoTargets;
    AuthoredEvent onConditionAchieved_;
};

/// What a replaced object hands on to its replacement.
enum class TranslateFlags { Position = 2, Rotation = 4, Scale = 8, All = Position | Rotation | Scale };

/// Marks a node for replacement while authoring. It does nothing in the game.
class SceneObjectReplacer : public Component {};

}  // namespace Sanavel
