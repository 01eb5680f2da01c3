#pragma once

#include "game/levels/data/handler_base.h"
#include "game/levels/data/material_change_setting.h"

namespace Sanavel {

class ClinicHandler;
class DiseaseData;
class OrganData;
class SceneService;

/// Tells the treatment where things go on the organ of its scene. The base answers alike for every ailment kind.
class OrganHandler : public HandlerBase<OrganData>, public IInitializable {
public:
    static void Describe(Fields<OrganHandler>& f);

    void Initialize() final;

    /// Called with the first step's kind, once the level's ailments exist.
    virtual void SetInitialCameraPosition(const DiseaseData* /*disease*/) {}
    virtual Node* GetToolMoveAreaPivot(const DiseaseData* /*diseaseData*/) const { return organSpawnPoint_.Get(); }
    virtual Node* GetToolSpawnPoint(const DiseaseData* /*diseaseData*/) const { return organSpawnPoint_.Get(); }

    /// The children of "parentSpawnPoint". Each one's forward axis points into the surface.
    const std::vector<Node*>& SpawnPoints() const { return parentSpawnPoint_->Children(); }
    /// None for an index out of range.
    Node* GetSpawnPoint(int index) const;
    Node* Center() const { return center_.Get(); }
    /// How much farther than their templates tell the free tools go for a drag: more for an organ that is seen from
    /// farther away, so that they still keep up with the finger.
    float ToolTravel() const { return toolTravel_; }

    // Authoring: each works on every spawn point.
    /// Drops it along +z onto the surface.
    void FixSpawnPoints();
    /// Pushes it outward from the centre's axis onto the canal's wall, facing it.
    void FixEarInsideSpawnPoints();
    /// Names it after its index.
    void FixSpawnPointNamesAndList();
    void ReverseSpawnPoints();
    /// Turns it to face the surface ahead of it.
    void FixSpawnsSmallChange();

protected:
    void OnStart() override;

    Handle<Node> organSpawnPoint_;

private:
    SignalBus* signalBus_ = nullptr;
    SceneService* sceneService_ = nullptr;
    Handle<ClinicHandler> clinicHandler_;
    Handle<Node> parentSpawnPoint_;
    Handle<Node> center_;
    std::vector<MaterialChangeSetting> materialChangeSettings_;
    LayerMask targetLayerMask_;
    float toolTravel_ = 1;
};

}  // namespace Sanavel
