#pragma once

#include "game/content/diseases/mouth/crumbling_diseases.h"

// A cavity is three ailments, treated in three steps. They are the first three children of one spawn point, which lies
// on top of the tooth, and all take the same pose under it.
namespace Sanavel {

/// The decayed tooth, which stands in for the healthy one.
class TreatCavitiesStep1DiseaseHandler : public CrumblingDisease {
public:
    static void Describe(Fields<TreatCavitiesStep1DiseaseHandler>& f);

    void Init(int setupIndex, Node& root) override;
    void OnDiseasePartRemoved() { OnPartRemoved(); }
    /// Authoring.
    void PopulateDiseaseParts() { PopulateParts(); }
};

/// The place of the filling, which the tool brings along.
class TreatCavitiesStep2DiseaseHandler : public DiseaseHandler {
public:
    static void Describe(Fields<TreatCavitiesStep2DiseaseHandler>& f);

    void Init(int setupIndex, Node& root) override;
    /// Counts one of "stepCountTarget" fillings.
    void OnFillingComplete();
    /// The hole at the top of the tooth, into which the filling is pressed, above the ailment's own point.
    Vec3 HintPoint() const override { return GetNode().Parent()->Position(); }

private:
    int stepCountTarget_ = 1;
    int stepCount_ = 0;
};

/// Holds the mended tooth, hidden until the filling has been cured.
class TreatCavitiesStep3DiseaseHandler : public DiseaseHandler {
public:
    static void Describe(Fields<TreatCavitiesStep3DiseaseHandler>& f);

    void Init(int setupIndex, Node& root) override;
    Node& ToothToActivate() const { return *toothToActivate_; }

private:
    Handle<Node> toothToActivate_;
};

}  // namespace Sanavel
