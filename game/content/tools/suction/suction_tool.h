#pragma once

#include "game/content/tools/reaching_tool.h"

namespace Sanavel {

class IndicatorRoundFillHandler;
class IndicatorService;

/// Locks an ailment that it comes near, and sucks it out as the player pumps the hold gauge by touching and lifting.
/// Its "soundComponent" is the motor.
class SuctionTool : public ReachingTool {
public:
    static void Describe(Fields<SuctionTool>& f);

    /// Silences the motor for good.
    void Hide(std::function<void()> callback) override;
    const IndicatorRoundFillHandler& Indicator() const { return *indicator_; }

protected:
    /// The gauge's progress at which the ailment gives way.
    static constexpr float kSuccessProgress = 0.9f;

    void OnEnable() override;
    /// Takes the gauge along, which belongs to a scene that lasts longer.
    void OnDisable() override;
    void OnTouchDown() override;
    void OnTouchUp() override;

    /// Locks the ailment and shows the gauge over it.
    void BeginSuction(DiseaseHandler& disease);
    /// Gives the gauge shown this goal, in seconds of green, and counts the ailment's progress as held already.
    void TimeSuction(float completeTime, const DiseaseHandler& disease);
    /// Hands the gauge's progress to the locked ailment, and returns it.
    float ReadGauge();
    /// Draws `node` from where it stood at the lock towards `goal`.
    void DrawOut(Node& node, Vec3 goal, float progress) const;
    /// Makes the streams follow the gauge, and returns its force.
    float FollowForce();
    /// Cures the locked ailment, and goes back to searching.
    void Swallow(Seconds punch);
    /// Back to idle streams, without a lock or a gauge.
    void Release();

    void SetParticleForce(float constant, float simulationSpeed);
    /// `force` goes from 0 to 1.
    void SetSuction(float force);
    void EaseMotorPitch(float progress) const;

    Vec3 lockedSubobjectBasePos_{};

private:
    void Construct(IndicatorService& indicators);
    void SetIdleForce();

    Handle<IndicatorRoundFillHandler> indicator_;
    Handle<ParticleSystem> particle1_, particle2_;
    Handle<Node> particleInPipe_;
    Handle<SoundComponent> soundComponentSuck_;
};

}  // namespace Sanavel
