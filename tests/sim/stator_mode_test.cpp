// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/radiation.h"
#include "sim/stator_mode.h"
#include "sim/units.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace tessary::sim {
namespace {

TEST(StatorModeTest, DoubleYokeRaisesTheOvalisingFrequency)
{
    const StatorGeometry base;
    const StatorMode single = statorMode(base, 2);
    const StatorMode doubled = statorMode(base.withDoubleYoke(), 2);
    EXPECT_GT(doubled.naturalFrequency(), 1.5 * single.naturalFrequency());
    EXPECT_GT(doubled.stiffness, 4.0 * single.stiffness);
    EXPECT_GT(doubled.mass, single.mass);
    // Ovalising modes of stators of this size lie between one and a few kilohertz; the modes
    // come in the order 2, 4, 0 and are damped by 1 to 6 %.
    EXPECT_GT(single.naturalFrequency(), 1000.0);
    EXPECT_LT(doubled.naturalFrequency(), 6000.0);
    const std::vector<StatorMode> modes = statorModes(base);
    ASSERT_EQ(modes.size(), 3u);
    EXPECT_LT(modes[0].naturalFrequency(), modes[1].naturalFrequency());
    EXPECT_LT(modes[1].naturalFrequency(), modes[2].naturalFrequency());
    for (const StatorMode& mode : modes) {
        EXPECT_GT(mode.dampingRatio(), 0.01) << "mode " << mode.order;
        EXPECT_LT(mode.dampingRatio(), 0.06) << "mode " << mode.order;
    }
}

TEST(StatorModeTest, RingWithoutAttachedBodiesMatchesTheClosedForms)
{
    StatorGeometry ring;
    ring.attachedMass = 0.0;
    const double radius = ring.yokeMeanRadius();
    const double h = ring.yokeThickness;
    const double waveSpeed = std::sqrt(ring.youngsModulus / ring.steelDensity);
    // Breathing: the hoop wave around the ring, f_0 = c_L / (2 pi R).
    EXPECT_NEAR(statorMode(ring, 0).naturalFrequency(), waveSpeed / (2.0 * kPi * radius), 1e-9 * waveSpeed / radius);
    for (int n : {2, 4}) {
        // f_n = c_L h / (2 pi sqrt(12) R^2) n (n^2 - 1) / sqrt(n^2 + 1), by Jordan's factor for a
        // ring of finite thickness.
        const double thin = waveSpeed * h / (2.0 * kPi * std::sqrt(12.0) * radius * radius) * n * (n * n - 1.0)
                            / std::sqrt(n * n + 1.0);
        const double jordan = 1.0 + h * h / (12.0 * radius * radius) * (n * n - 1.0) * (4.0 * n * n + 3.0) / (n * n + 1.0);
        EXPECT_NEAR(statorMode(ring, n).naturalFrequency(), thin / std::sqrt(jordan), 1e-9 * thin) << "mode " << n;
    }
}

TEST(StatorModeTest, BodiesMovingWithTheRingLowerEveryModeByTheMassAdditionFactor)
{
    // Bodies on the mid-surface without inertia of their own move as the ring does: every mode
    // drops by sqrt(m_yoke / (m_yoke + m_attached)), the usual mass-addition factor.
    StatorGeometry bare;
    bare.attachedMass = 0.0;
    StatorGeometry loaded;
    loaded.attachedDepth = 0.0;
    loaded.attachedGyrationRadius = 0.0;
    const double factor = std::sqrt(bare.yokeMass() / (bare.yokeMass() + loaded.attachedMass));
    for (int n : {0, 2, 4}) {
        const double f = statorMode(bare, n).naturalFrequency();
        EXPECT_NEAR(statorMode(loaded, n).naturalFrequency(), factor * f, 1e-9 * f) << "mode " << n;
    }
    // Poles that reach inwards swing with the turning cross-section: more inertia, the more so
    // the higher the order.
    const StatorGeometry real;
    const double drop2 = statorMode(real, 2).naturalFrequency() / statorMode(loaded, 2).naturalFrequency();
    const double drop4 = statorMode(real, 4).naturalFrequency() / statorMode(loaded, 4).naturalFrequency();
    EXPECT_LT(drop2, 1.0);
    EXPECT_LT(drop4, drop2);
    EXPECT_EQ(statorMode(real, 0).naturalFrequency(), statorMode(loaded, 0).naturalFrequency());
}

TEST(StatorModeTest, FrequencyScaleMovesEveryModeAndLeavesTheMasses)
{
    StatorGeometry shifted;
    shifted.frequencyScale = 1.05;
    for (int n : {0, 2, 4}) {
        const StatorMode nominal = statorMode(StatorGeometry{}, n);
        const StatorMode moved = statorMode(shifted, n);
        EXPECT_NEAR(moved.naturalFrequency(), 1.05 * nominal.naturalFrequency(), 1e-9 * nominal.naturalFrequency());
        EXPECT_EQ(moved.mass, nominal.mass);
    }
}

TEST(StatorModeTest, PoleForcesProjectByTheModeShape)
{
    // Mode 0 takes the three phases alike; modes 2 and 4 see the other phases' poles at -1/2.
    const std::array<double, 3> all{1.0, 1.0, 1.0}, oval{1.0, -0.5, -0.5};
    EXPECT_EQ(statorMode(StatorGeometry{}, 0).phaseWeights, all);
    EXPECT_EQ(statorMode(StatorGeometry{}, 2).phaseWeights, oval);
    EXPECT_EQ(statorMode(StatorGeometry{}, 4).phaseWeights, oval);
    // A force common to the three phases (the stroke-frequency part) drives no ovalising mode.
    EXPECT_EQ(statorMode(StatorGeometry{}, 2).drivingForce(300.0, 300.0, 300.0), 0.0);
    EXPECT_THROW(statorMode(StatorGeometry{}, 3), std::invalid_argument);
}

TEST(StatorModeTest, IntegratorSettlesAtStaticDeflectionAndRingsAtTheDampedFrequency)
{
    const StatorMode mode = statorMode(StatorGeometry{}, 2);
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

TEST(RadiationTest, PressureCarriesNoTravelTime)
{
    // Far above k a = n the transfer's phase no longer grows with the frequency: the 2.7 ms from
    // the surface to the listener would turn it by 1.7 rad per 100 Hz.
    for (int order : {0, 2, 4}) {
        const SphereRadiator sphere = SphereRadiator::forStack(0.06, 0.07, 1.0, order);
        const double turn = std::arg(sphere.transfer(20100.0) / sphere.transfer(20000.0));
        EXPECT_LT(std::abs(turn), 0.01) << "order " << order;
    }
}

}  // namespace
}  // namespace tessary::sim
