/*
 * Plays particle systems for set times and checks their counts, their playing state and the
 * corners of their quads. Systems are built from JSON fields by Make, and they advance with the
 * runtime.
 */
#include "engine/render/particle_system.h"

#include "engine/scene/template.h"
#include "tests/support/fixtures.h"
#include "tests/support/matchers.h"

namespace Engine {
namespace {

class ParticleSystemTest : public Testing::RuntimeTest {
protected:
    static ParticleSystem& Make(const std::string& fields) {
        return Instantiate<ParticleSystem>(
            Template::FromJson(R"({"components": {"ParticleSystem": {)" + fields + "}}}"));
    }
};

TEST_F(ParticleSystemTest, ABurstPlaysItsChildrenAndEndsWithItsLastParticle) {
    auto& parent = Make(R"("burst": 5, "lifetime": 1)");
    auto& child = Make(R"("burst": 3)");
    child.GetNode().SetParent(&parent.GetNode());
    parent.Play();
    runtime.StepFor(0.5s);
    EXPECT_EQ(parent.ParticleCount(), 5u);
    EXPECT_EQ(child.ParticleCount(), 3u);
    EXPECT_TRUE(parent.IsPlaying());
    // At 1.1 seconds the parent's particles have outlived their lifetime of 1.
    runtime.StepFor(0.6s);
    EXPECT_FALSE(parent.IsPlaying());
}

TEST_F(ParticleSystemTest, AStreamFollowsItsRateAndSpeedAndOutlivesStop) {
    auto& stream = Make(R"("autoPlay": true, "loop": true, "lifetime": 100)");
    runtime.StepFor(1s);
    // One second at 15 particles and triple speed gives 45. The seconds before and after add none,
    // and the long lifetime keeps all of them alive after Stop.
    stream.SetEmissionRate(15);
    stream.SetSimulationSpeed(3);
    runtime.StepFor(1s);
    stream.Stop();
    runtime.StepFor(1s);
    EXPECT_NEAR(stream.ParticleCount(), 45, 1);
    EXPECT_FALSE(stream.IsPlaying());
}

TEST_F(ParticleSystemTest, TheNodeScalesTheEffectAndCarriesItOnlyWhenAsked) {
    for (const auto& [follows, x] : {std::pair{"false", 0.f}, {"true", 7.f}}) {
        auto& system = Make(R"("burst": 1, "spread": 0, "size": 1, "followsNode": )" + std::string(follows));
        system.GetNode().SetLocalScale(Vec3(10));
        system.Play();
        runtime.Step();
        system.GetNode().SetPosition({7, 0, 0});
        runtime.StepFor(0.5s);
        // The scale of 10 gives a half size of 5 and lifts the centre by 5, so the upper right
        // corner is at (5, 10). The node moves by 7 after the burst, which counts only if the
        // particle follows it.
        EXPECT_THAT(system.Quads({}).at(0).corners[2], Testing::IsNear({x + 5, 10, 0}, 0.01f));
    }
}

}  // namespace
}  // namespace Engine
