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
    /// A part whose size follows the progress.
    struct Part {
        Handle<Node> node;
        Vec3 fullScale;
    };

    bool IsToolRubbing();
    void SetRubbing(bool isRubbing);
    void ShowProgress(float progress) const;

    Handle<ToolService> toolService_;
    Handle<DiseaseHandler> disease_;
    Seconds duration_ = 2s;
    float radius_ = 0.4f;  ///< From the tool's pivot, across the ailment's forward axis.
    std::vector<Handle<Node>> growing_;
    std::vector<Handle<Node>> shrinking_;
    Handle<ParticleSystem> particles_;
    Handle<SoundComponent> sound_;

    std::vector<Part> growingParts_;
    std::vector<Part> shrinkingParts_;
    std::optional<Vec3> lastToolPosition_;
    float lastMoveTime_ = -kInfinity;
    bool isRubbing_ = false;
};

}  // namespace Sanavel
