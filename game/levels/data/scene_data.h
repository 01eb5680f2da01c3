#pragma once

#include "engine/async/task.h"
#include "game/core/scenes/scene_order_pair.h"
#include "game/levels/data/data_base.h"

namespace Sanavel {

class SceneService;

/// An asset that stands for a scene, which goes into a slot on top of its parent's scene.
class SceneData : public DataBase {
public:
    static void Describe(Fields<SceneData>& f);

    const SceneOrderPair& GetScene() const { return scene_; }
    SceneData* ParentScene() const { return parentScene_; }

    /// Loads the parents, outermost first, and then this scene. Refused while the same asset is loading.
    Task<> LoadLevel(SceneService& sceneService);
    /// Forgets a load that is running, so that the next is not refused.
    void Reset() { isLevelLoading_ = false; }

private:
    SceneOrderPair scene_;
    SceneData* parentScene_ = nullptr;
    bool isLevelLoading_ = false;
};

class ClinicData : public SceneData {};

class OrganData : public SceneData {
public:
    static void Describe(Fields<OrganData>& f);

    std::string GetAssetName() const override { return assetName_; }

private:
    std::string assetName_;
};

}  // namespace Sanavel
