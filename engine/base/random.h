#pragma once

#include <cstdint>

#include "engine/base/math.h"

namespace Engine {

/// PCG32: the same draws on every platform.
class RandomGenerator {
public:
    explicit RandomGenerator(std::uint64_t seed = 0);

    std::uint32_t Next();
    /// In [min, max); `min` when the range is empty.
    int Range(int min, int max);
    /// In [min, max].
    float Range(float min, float max);
    Vec3 OnUnitSphere();

private:
    std::uint64_t state_ = 0;
};

/// The one generator that the game shares. Main thread only.
class Random {
public:
    static void Seed(std::uint64_t seed) { shared_ = RandomGenerator(seed); }
    static RandomGenerator Save() { return shared_; }
    static void Restore(const RandomGenerator& saved) { shared_ = saved; }

    static int Range(int min, int max) { return shared_.Range(min, max); }
    static float Range(float min, float max) { return shared_.Range(min, max); }
    static float Value() { return shared_.Range(0.f, 1.f); }
    static Vec3 OnUnitSphere() { return shared_.OnUnitSphere(); }
    static Vec3 InsideUnitSphere();
    static Vec2 InsideUnitCircle();

private:
    static inline RandomGenerator shared_{0};
};

}  // namespace Engine
