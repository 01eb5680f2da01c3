#pragma once

#include <string>

#include "game/prelude.h"

namespace Engine {
class Source;
template <class T>
class Fields;
}  // namespace Engine

namespace Sanavel {

/// Names a scene of the build. In JSON it is the scene's path: "scenes/clinic".
class SceneReference {
public:
    SceneReference() = default;
    explicit SceneReference(std::string scenePath) : scenePath_(std::move(scenePath)) {}

    const std::string& ScenePath() const { return scenePath_; }
    void SetScenePath(std::string scenePath) { scenePath_ = std::move(scenePath); }
    /// Without folder and extension.
    std::string SceneName() const;
    SceneReference Clone() const { return *this; }

private:
    std::string scenePath_;
};

void ReadValue(const Source& source, SceneReference& value);

/// A scene and its slot: `{"sceneReference": "scenes/clinic", "orderIndex": "MetaOrClinic"}`.
struct SceneOrderPair {
    enum OrderIndex : int { MainScene, GameScene, MetaOrClinic, OrganScene, MiniGameScene };

    static void Describe(Fields<SceneOrderPair>& f);

    SceneReference sceneReference;
    int orderIndex = MainScene;
};

}  // namespace Sanavel
