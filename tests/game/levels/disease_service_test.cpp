/*
 * Feeds DiseaseService with creation and destruction signals and checks which handler its searches
 * return. Add makes a node, gives its handler the shared kind and only then announces it; the
 * searches match by that kind.
 */
#include "game/levels/diseases/disease_service.h"

#include "game/core/signals.h"
#include "game/levels/diseases/disease_handler.h"
#include "tests/support/fixtures.h"

namespace Sanavel {
namespace {

/// Of a class that no container is asked to fill in.
class BareAilment : public DiseaseHandler {};

class DiseaseServiceTest : public Testing::RuntimeTest {
protected:
    DiseaseServiceTest() {
        bus.Declare<DiseaseCreated, DiseaseDestroyed>();
        // Built here and not with the members, so that the signals are declared before the service
        // gets the bus.
        service.emplace(bus);
    }

    DiseaseHandler* Add(Vec3 position) {
        Node& node = Node::Create("Ailment");
        node.SetPosition(position);
        auto& ailment = node.AddComponent<BareAilment>();
        ailment.SetData(&kind);
        bus.Fire(DiseaseCreated{&ailment});
        return &ailment;
    }

    SignalBus bus;
    DiseaseData kind;
    std::optional<DiseaseService> service;
};

TEST_F(DiseaseServiceTest, FindsTheNearestOfItsKindAndOfEqualsTheLater) {
    DiseaseHandler* left = Add({-1, 0, 0});
    DiseaseHandler* right = Add({1, 0, 0});
    const DiseaseData otherKind;
    EXPECT_EQ(service->GetClosestDisease(&otherKind, {}), nullptr);

    right->Lock();
    EXPECT_EQ(service->GetClosestDisease(&kind, {}), right);
    EXPECT_EQ(service->GetClosestDiseaseUnlocked(&kind, {}), left);

    // One is removed by signal, the other by destroying its node without a signal; neither may be
    // found afterwards.
    bus.Fire(DiseaseDestroyed{left});
    right->GetNode().DestroyNow();
    EXPECT_EQ(service->GetClosestDisease(&kind, {}), nullptr);
}

TEST_F(DiseaseServiceTest, LooksAlongTheAxisOnlyAtThoseThatCameNearerToIt) {
    DiseaseHandler* deep = Add({0.1f, 0, 5});
    Add({0.2f, 0, 0});
    EXPECT_EQ(service->GetClosestDiseaseWithSameXYAxis(&kind, {}), deep);
    // The second ailment was farther from the axis when its turn came, so it is no fallback once
    // the nearest is locked.
    deep->Lock();
    EXPECT_EQ(service->GetClosestDiseaseWithSameXYAxis(&kind, {}), nullptr);
}

}  // namespace
}  // namespace Sanavel
