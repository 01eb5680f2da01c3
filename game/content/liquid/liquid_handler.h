#pragma once

#include "engine/scene/component.h"
#include "engine/tween/animation_curve.h"
#include "game/content/liquid/gradient_to_texture.h"

namespace Engine {
class Material;
class Renderer;
}  // namespace Engine

// These components feed the "liquid" shader of the renderer on their node from that node's motion.
namespace Sanavel {

enum class WaterWorkMode {
    Curved,  ///< Only colours the liquid by a gradient.
    UpDown,  ///< Raises its level and sloshes it.
};

/// A liquid that rises with its container's motion, and swings to and fro when the container stops.
class LiquidHandler : public Component {
public:
    static void Describe(Fields<LiquidHandler>& f);

    void SetGradient();
    float CurrentUpDown();
    void SetUpDown(float v);
    void SetUpDir();
    void SetMoveDir();

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    Material& Liquid();
    void Sample();
    void UpdateLevel(float speed);
    void UpdateSlosh(Vec3 moved);
    void BeginSwing(Vec3 end);

    Handle<Renderer> meshRenderer_;
    WaterWorkMode workMode_ = WaterWorkMode::Curved;
    GradientToTexture gradientMove_, gradientSettle_;
    bool isEnabled_ = false;
    Vec3 positionLast_{};
    float timeLast_ = 0;

    // The level.
    float increase_ = 0;        ///< For each unit moved.
    float upDownDecrease_ = 0;  ///< A second.
    float upDownLerp_ = 0;      ///< The share of the way that the shader's level covers in a frame.
    AnimationCurve upDownCurve_ = AnimationCurve::Linear(0, 0, 1, 1);
    float upDownHeight_ = 0;
    bool increasing_ = false;
    float upDownVal_ = 0;
    float upDownToSet_ = 0;  ///< Gathered while moving; it shows once the container stops.

    // The slosh.
    float moveDirLerp_ = 0;
    float moveDirMax_ = 0;
    float moveDirDecrease_ = 0;     ///< Swings a second.
    float moveDirOpposite_ = 0;     ///< Each swing's share of the one before.
    float moveDirOppositeMin_ = 0;  ///< A shorter swing ends at rest.
    Vec3 targetMoveDir_{};
    Vec3 targetMoveDirOpposite_{};  ///< Where the swing ends.
    float moveDirDis_ = 0;          ///< Its length.
};

/// A ripple that the container's moves and turns set off, and that dies down.
class Wobble : public Component {
public:
    static void Describe(Fields<Wobble>& f);

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    float maxWobble_ = 0;
    float wobbleSpeed_ = 0;  ///< Radians a second.
    float recoveryRate_ = 0;
    Handle<Renderer> rend_;
    Vec3 prevPos_{};
    Vec3 prevRot_{};
    float wobbleAmountToAddX_ = 0;
    float wobbleAmountToAddZ_ = 0;
};

}  // namespace Sanavel
