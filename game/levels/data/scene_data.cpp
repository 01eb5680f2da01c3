/*
 * Reads the scene assets and loads their scenes. LoadLevel is a coroutine that calls itself on the
 * parent asset first, so a chain of parents is worked through from the outermost inwards, and each
 * asset guards itself with its own loading flag.
 */
#include "game/levels/data/scene_data.h"

#include "engine/assets/fields.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "game/core/scenes/scene_service.h"
#include "game/levels/data/mini_game_data.h"
#include "game/levels/tools/tool_data.h"

namespace Sanavel {
namespace {

/// Keeps a flag raised for as long as it exists.
class RaisedFlag {
public:
    explicit RaisedFlag(bool& flag) : flag_(flag) { flag_ = true; }
    // A copy would lower the flag on its own destruction, while the first object still needs it
    // raised.
    RaisedFlag(const RaisedFlag&) = delete;
    ~RaisedFlag() { flag_ = false; }

private:
    bool& flag_;
};

}  // namespace

REGISTER_TYPE(ClinicData);
REGISTER_TYPE(OrganData);
REGISTER_TYPE(MiniGameData);

void SceneData::Describe(Fields<SceneData>& f) {
    f.Base<DataBase>();
    f.Required("scene", &SceneData::scene_);
    f.Optional("parentScene", &SceneData::parentScene_);
}

Task<> SceneData::LoadLevel(SceneService& sceneService) {
    if (isLevelLoading_) {
        Log::Error("Scene ({}) is already loading!", Name());
        co_return;
    }
    // Lives in the coroutine's frame, so the flag stays up across both awaits and comes down on a
    // normal end as well as on an exception.
    const RaisedFlag loading(isLevelLoading_);
    if (parentScene_) co_await parentScene_->LoadLevel(sceneService);
    const Task<> load = sceneService.LoadScene(scene_.sceneReference.ScenePath(), scene_.orderIndex, true);
    co_await load;
}

void OrganData::Describe(Fields<OrganData>& f) {
    f.Base<SceneData>();
    f.Optional("assetName", &OrganData::assetName_);
}

void MiniGameData::Describe(Fields<MiniGameData>& f) {
    f.Base<SceneData>();
    f.Optional("toolToUnlock", &MiniGameData::toolToUnlock_);
    f.Optional("miniGameSteps", &MiniGameData::miniGameSteps_);
}

std::string MiniGameData::SceneName() const {
    // An asset named "MiniGameData12" gives "Scene12"; a name without that text comes back
    // unchanged.
    return ReplaceAll(Name(), "MiniGameData", "Scene");
}

}  // namespace Sanavel
