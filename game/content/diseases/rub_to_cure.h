#pragma once

#include "game/levels/diseases/disease_handler.h"

namespace Sanavel {

class SoundComponent;
class ToolService;

/// Raises the progress of the ailment on its node while the step's tool is rubbed over it: for the kinds whose tool
/// does nothing but follow the finger.
class RubToCure : public Component {
public:
    static void Describe(Fields<RubToCure>& f);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    bool IsToolRubbing();
    void SetRubbing(bool isRubbing);

    Handle<ToolService> toolService_;
    Handle<DiseaseHandler> disease_;
    Seconds duration_ = 2s;
    float radius_ = 0.4f;  ///< From the tool's pivot, across the pivot's forward axis.
    Handle<ParticleSystem> particles_;
    Handle<SoundComponent> sound_;

    std::optional<Vec3> lastToolPosition_;
    float lastMoveTime_ = -kInfinity;
    bool isRubbing_ = false;
};

}  // namespace Sanavel
