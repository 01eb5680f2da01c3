#pragma once

#include "game/levels/diseases/disease_handler.h"

namespace Sanavel {

/// A toy brick that takes one of several shapes and colours before its first frame.
class Brick : public Component {
public:
    static void Describe(Fields<Brick>& f);

protected:
    void OnStart() override;

private:
    std::vector<Template> brickTemplates_;
    std::vector<Color> brickColors_;
    bool setScaleOfPin_ = false;
    Vec3 scaleToSet_{1};
    Vec3 offsetOfPin_{};
    Vec3 offsetRotationOfPin_{};  ///< The largest random turn about each axis.
    Handle<Node> brickMesh_;
};

/// A brick stuck in the skin, which follows the tweezers and leaves a dent that heals.
class BrickHole : public DiseaseHandler {
public:
    static void Describe(Fields<BrickHole>& f);

    void Init(int setupIndex, Node& root) override;
    void SetTweezersPos(Vec3 tweezersPos) override { brick_->GetNode().SetPosition(tweezersPos); }

protected:
    void Complete() override;

private:
    Handle<Brick> brick_;
    Handle<Node> transformToClearParent_;  ///< Stays on the organ when the brick is gone.
};

}  // namespace Sanavel
