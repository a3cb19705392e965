#include "sim/radiation.h"
#include "sim/stator_mode.h"
#include "sim/units.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tessary::sim {
namespace {

TEST(StatorModeTest, DoubleYokeRaisesTheNaturalFrequency)
{
    const StatorGeometry base;
    const StatorMode single = statorMode(base);
    const StatorMode doubled = statorMode(base.withDoubleYoke());
    EXPECT_GT(doubled.naturalFrequency(), 1.5 * single.naturalFrequency());
    EXPECT_GT(doubled.stiffness, 4.0 * single.stiffness);
    EXPECT_GT(doubled.mass, single.mass);
    // Ovalising modes of stators of this size lie between one and a few kilohertz.
    EXPECT_GT(single.naturalFrequency(), 1000.0);
    EXPECT_LT(doubled.naturalFrequency(), 6000.0);
}

TEST(StatorModeTest, ThinRingWithoutAttachedMassMatchesTheClosedForm)
{
    StatorGeometry ring;
    ring.attachedMass = 0.0;
    const double radius = ring.yokeMeanRadius();
    // f_2 = 1 / (2 pi) * sqrt(E / rho) * h / (sqrt(12) R^2) * 2 * 3 / sqrt(5).
    const double expected = std::sqrt(ring.youngsModulus / ring.steelDensity) * ring.yokeThickness
                            / (std::sqrt(12.0) * radius * radius) * 6.0 / std::sqrt(5.0) / (2.0 * kPi);
    EXPECT_NEAR(statorMode(ring).naturalFrequency(), expected, 1e-9 * expected);
}

TEST(StatorModeTest, IntegratorSettlesAtStaticDeflectionAndRingsAtTheDampedFrequency)
{
    const StatorMode mode = statorMode(StatorGeometry{});
    const double step = 0.5e-6;
    ModeIntegrator integrator(mode, step);
    const double force = 1000.0;
    // A suddenly applied force: the ring-down crosses the static deflection twice per period.
    const double staticDeflection = force / mode.stiffness;
    int crossings = 0;
    double previous = -staticDeflection;
    const int steps = static_cast<int>(0.1 / step);  // some 20 decay times
    double firstCrossing = 0.0, lastCrossing = 0.0;
    for (int s = 1; s <= steps; ++s) {
        integrator.advance(force);
        const double offset = integrator.displacement() - staticDeflection;
        if ((offset > 0.0) != (previous > 0.0)) {
            if (crossings == 0)
                firstCrossing = s * step;
            lastCrossing = s * step;
            ++crossings;
        }
        previous = offset;
    }
    EXPECT_NEAR(integrator.displacement(), staticDeflection, 1e-3 * staticDeflection);
    const double measured = 0.5 * (crossings - 1) / (lastCrossing - firstCrossing);
    EXPECT_NEAR(measured, mode.dampedFrequency(), 2e-3 * mode.dampedFrequency());
}

TEST(RadiationTest, BreathingSphereMatchesTheMonopoleSolution)
{
    // Mode order 0: |p| = rho c v (a / r) k a / sqrt(1 + (k a)^2).
    const Air air;
    const SphereRadiator sphere(0.08, 1.0, 0);
    for (double frequency : {50.0, 500.0, 2000.0, 10000.0}) {
        const double ka = 2.0 * kPi * frequency / air.soundSpeed * 0.08;
        const double expected = air.density * air.soundSpeed * 0.08 * ka / std::sqrt(1.0 + ka * ka);
        EXPECT_NEAR(std::abs(sphere.transfer(frequency)), expected, 1e-9 * expected) << frequency << " Hz";
    }
}

TEST(RadiationTest, OvalisingSphereRadiatesPoorlyAtLowFrequencyAndLikeAPistonHighUp)
{
    const Air air;
    const SphereRadiator ovalising(0.08, 1.0, 2);
    const SphereRadiator breathing(0.08, 1.0, 0);
    EXPECT_LT(std::abs(ovalising.transfer(200.0)), 0.02 * std::abs(breathing.transfer(200.0)));
    // Far above k a = n both tend to rho c v a / r.
    EXPECT_NEAR(std::abs(ovalising.transfer(40000.0)), air.density * air.soundSpeed * 0.08, 0.05 * air.density * air.soundSpeed * 0.08);
}

}  // namespace
}  // namespace tessary::sim
