#pragma once

#include "game/levels/diseases/disease_handler.h"

namespace Sanavel {

class CrumblingDisease;

/// A piece of an ailment that falls off when a collider enters its trigger. The trigger's contact layers say which
/// tool can do that.
class DiseasePart : public Component {
public:
    static void Describe(Fields<DiseasePart>& f);

    /// Makes it fall, once.
    void Trigger();
    bool Finished() const { return finished_; }
    void SetHandler(CrumblingDisease& handler);

protected:
    void OnCreate() override;
    virtual void OnFall() {}

    Handle<Rigidbody> rigidbody_;

private:
    Handle<CrumblingDisease> handler_;
    bool finished_ = false;
    Tween destroySeq_;
};

/// Tartar just drops.
class RemoveTartarDiseasePart : public DiseasePart {};

/// Decay is flung off the drill.
class TreatCavitiesDiseasePart : public DiseasePart {
protected:
    void OnFall() override { Fling(); }

private:
    Task<> Fling();
};

/// An ailment of the mouth whose progress is the share of its pieces that have fallen. The last tenth falls by itself.
class CrumblingDisease : public DiseaseHandler {
public:
    void Init(int setupIndex, Node& root) override;
    void OnPartRemoved();
    /// The middle of the pieces still in place, which need not be near the ailment's own point.
    Vec3 HintPoint() const override;
    /// Those that have fallen read as none a few seconds later.
    const std::vector<Handle<DiseasePart>>& Parts() const { return parts_; }

protected:
    /// Lists the pieces under it, and becomes their handler.
    void PopulateParts();

    std::vector<Handle<DiseasePart>> parts_;

private:
    int removedCount_ = 0;
};

class RemoveTartarDiseaseHandler : public CrumblingDisease {
public:
    static void Describe(Fields<RemoveTartarDiseaseHandler>& f);

    void OnTartarRemoved() { OnPartRemoved(); }
    /// Authoring.
    void PopulateTartars() { PopulateParts(); }
};

}  // namespace Sanavel
