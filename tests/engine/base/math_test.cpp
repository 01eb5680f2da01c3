/*
 * Pins the conventions of the rotation, conversion, random and enum helpers on which other code
 * relies. Rotations are compared by where they send an axis and with a tolerance, while
 * conversions and names must match exactly.
 */
#include "engine/base/math.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/base/enums.h"
#include "engine/base/random.h"

namespace Engine {
namespace {

TEST(Math, TurnsAreLeftHandedInTheOrderZXY) {
    EXPECT_LT(glm::distance(Euler(0, 90, 0) * kForward, kRight), 1e-5f);
    EXPECT_LT(glm::distance(Euler(90, 0, 0) * kForward, -kUp), 1e-5f);
    // Z takes right to up, X takes up to forward and Y takes forward to right. With Y before X the
    // result would be forward, so this line fixes the order.
    EXPECT_LT(glm::distance(Euler(90, 90, 90) * kRight, kRight), 1e-5f);
}

TEST(Math, EulerAnglesReadBackWithinOneTurn) {
    // Angles come back in the range from 0 to 360, so -10 reads as 350 and 400 as 40. At a pitch
    // of 90, yaw and roll turn about the same axis, and the whole turn is reported as yaw.
    const std::pair<Vec3, Vec3> cases[] = {
        {{10, 20, 30}, {10, 20, 30}}, {{-10, -20, 400}, {350, 340, 40}}, {{0, 360, 0}, {}}, {{90, 40, 0}, {90, 40, 0}}};
    for (const auto& [written, read] : cases) EXPECT_LT(glm::distance(ToEuler(Euler(written)), read), 0.05f);
}

TEST(Math, DegenerateInputsStayFinite) {
    EXPECT_EQ(Normalized(Vec3(1e-6f)), Vec3(0));
    EXPECT_EQ(LookRotation(Vec3(0)), Quat());
    // The direction looked along is the usual up vector here, and below the two directions are
    // opposite. Neither case has a unique axis to turn about, so one must be chosen.
    EXPECT_LT(glm::distance(LookRotation(kUp) * kForward, kUp), 1e-5f);
    EXPECT_LT(glm::distance(FromToRotation(kUp, -kUp) * kUp, -kUp), 1e-5f);
    // A plain cast of a value outside the range of int is undefined in C++, hence the clamping and
    // the zero for NaN.
    EXPECT_EQ(ToInt(1e30), std::numeric_limits<int>::max());
    EXPECT_EQ(ToInt(std::nan("")), 0);
}

TEST(Random, IntegersExcludeTheUpperBoundAndRestoringRepeatsTheDraws) {
    const auto draw = [] {
        std::vector<int> values(200);
        for (int& value : values) value = Random::Range(-1, 2);
        return values;
    };
    // Must be saved before the first draw, since each draw advances the shared generator.
    const RandomGenerator saved = Random::Save();
    const auto first = draw();
    Random::Restore(saved);
    EXPECT_EQ(draw(), first);
    EXPECT_EQ(std::set(first.begin(), first.end()), std::set({-1, 0, 1}));
}

enum class Mood { Unknown = -1, Calm, Sore = 7 };

TEST(Enums, HaveNames) {
    EXPECT_EQ(EnumName(Mood::Unknown), "Unknown");
    EXPECT_EQ(EnumName(Mood{3}), "");
    EXPECT_EQ(ParseEnum<Mood>("Sore"), Mood::Sore);
    EXPECT_EQ(ParseEnum<Mood>(""), std::nullopt);
}

// The values are spread widely on purpose: Next is 1, Beyond is 1001, and the others reach from
// -100 to the largest int. A value in a gap, such as 2, has no name.
ENGINE_ENUM(Reach, Near, Next, Far = 1000, Beyond, Below = -100, Edge = std::numeric_limits<int>::max());

TEST(Enums, DeclaredTogetherWithTheirNamesHaveThemAll) {
    for (const auto& [value, name] :
         {std::pair(Reach::Near, "Near"), std::pair(Reach::Next, "Next"), std::pair(Reach::Far, "Far"),
          std::pair(Reach::Beyond, "Beyond"), std::pair(Reach::Below, "Below"), std::pair(Reach::Edge, "Edge")}) {
        EXPECT_EQ(EnumName(value), name);
        EXPECT_EQ(ParseEnum<Reach>(name), value) << name;
    }
    EXPECT_EQ(EnumName(Reach{2}), "");
    EXPECT_EQ(ParseEnum<Reach>("Nowhere"), std::nullopt);
}

}  // namespace
}  // namespace Engine
