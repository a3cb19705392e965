// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/machine_parameters.h"
#include "sim/radiation.h"
#include "sim/stator_mode.h"
#include "sim/stator_mode_table.h"
#include "sim/stator_mode_text.h"
#include "sim/units.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <stdexcept>
#include <string>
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

TEST(StatorModeTest, TableBelongsToTheModelledStator)
{
    // The finite-element table was computed for the machine's own pole geometry: the pole reaches
    // the air gap and is as wide as the pole arc's chord there.
    const MachineParameters machine;
    const StatorGeometry stator;
    EXPECT_NEAR(stator.poleTipRadius, machine.rotorRadius + machine.airGap, 1e-12);
    EXPECT_NEAR(stator.poleWidth, 2.0 * stator.poleTipRadius * std::sin(0.5 * machine.statorPoleArc), 1e-6);
    EXPECT_EQ(stator.yokeThickness, StatorModeTableGeometry::yokeThickness);
    // A stator the table does not hold is refused rather than given another's modes.
    StatorGeometry other;
    other.coilMass = 2.0;
    EXPECT_THROW(statorMode(other, 2), std::invalid_argument);
    EXPECT_THROW(statorMode(StatorGeometry{}.withYokeFactor(3.5), 2), std::invalid_argument);
}

TEST(StatorModeTest, ModesFollowTheTableBetweenItsRows)
{
    // On a row the table's figures; between rows a value between theirs.
    const StatorGeometry standard;
    for (std::size_t row : {std::size_t{0}, std::size_t{4}, std::size_t{12}, kStatorModeTable.size() - 1}) {
        const StatorModeTableRow& entry = kStatorModeTable[row];
        const std::vector<StatorMode> modes = statorModes(standard.withYokeFactor(entry.yokeFactor));
        for (std::size_t m = 0; m < modes.size(); ++m) {
            EXPECT_NEAR(modes[m].naturalFrequency(), entry.modes[m].frequency, 1e-6 * entry.modes[m].frequency);
            EXPECT_EQ(modes[m].mass, entry.modes[m].mass);
            EXPECT_EQ(modes[m].surfaceRatio, entry.modes[m].surfaceRatio);
        }
    }
    const double between = 0.5 * (kStatorModeTable[4].yokeFactor + kStatorModeTable[5].yokeFactor);
    const double f = statorMode(standard.withYokeFactor(between), 2).naturalFrequency();
    EXPECT_GT(f, kStatorModeTable[4].modes[0].frequency);
    EXPECT_LT(f, kStatorModeTable[5].modes[0].frequency);
}

TEST(StatorModeTest, TextForTheFiniteElementCheckHoldsTheGeometryAndTheModes)
{
    // The validation script reads the geometry from these lines and compares the modes.
    const std::string text = statorModesText(StatorGeometry{});
    for (const char* line : {"\nbore_radius 0.048\n", "\npole_tip_radius 0.0303\n", "\ncoil_mass 1.1\n",
                             "\nmode 1 2 1817.1 1.87836 1.0620\n", "\nmode 2 0 11102.0 2.57247 0.7457\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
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
    // Mode 0 takes the three phases alike; modes 2 and 4 see the other phases' poles at -1/2, and
    // their second members, with a node at phase a's pole, at +-sqrt(3)/2.
    const double r = 0.5 * std::sqrt(3.0);
    const std::array<double, 3> all{1.0, 1.0, 1.0}, oval{1.0, -0.5, -0.5}, none{0.0, 0.0, 0.0};
    EXPECT_EQ(statorMode(StatorGeometry{}, 0).phaseWeights, all);
    EXPECT_EQ(statorMode(StatorGeometry{}, 0).quadratureWeights, none);
    EXPECT_EQ(statorMode(StatorGeometry{}, 2).phaseWeights, oval);
    EXPECT_EQ(statorMode(StatorGeometry{}, 4).phaseWeights, oval);
    EXPECT_EQ(statorMode(StatorGeometry{}, 2).quadratureWeights, (std::array<double, 3>{0.0, r, -r}));
    EXPECT_EQ(statorMode(StatorGeometry{}, 4).quadratureWeights, (std::array<double, 3>{0.0, -r, r}));
    // A force common to the three phases (the stroke-frequency part) drives no ovalising mode.
    EXPECT_EQ(statorMode(StatorGeometry{}, 2).drivingForce(300.0, 300.0, 300.0), 0.0);
    EXPECT_EQ(statorMode(StatorGeometry{}, 2).quadratureForce(300.0, 300.0, 300.0), 0.0);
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

TEST(RadiationTest, LongCylinderTendsToTheInfiniteCylinder)
{
    // The finite cylinder's efficiency approaches the infinite one's as it grows long, for every
    // order, below and above k a = n.
    for (int order : {0, 2, 4}) {
        for (double ka : {0.5, 2.0, 6.0}) {
            const double infinite = infiniteCylinderEfficiency(order, ka);
            EXPECT_NEAR(finiteCylinderEfficiency(order, ka, 400.0 * ka), infinite, 0.02 * infinite)
                << "order " << order << ", k a " << ka;
        }
    }
    // Far above k a = n every order radiates fully.
    for (int order : {0, 2, 4})
        EXPECT_NEAR(finiteCylinderEfficiency(order, 40.0, 50.0), 1.0, 0.06) << "order " << order;
}

TEST(RadiationTest, OvalisingCylinderRadiatesPoorlyBelowItsOrder)
{
    // The stack: a = 60 mm, L = 70 mm. Order 2 radiates far less than order 0 at low frequency,
    // and the short stack radiates less than an infinite cylinder would.
    const CylinderRadiator ovalising(0.06, 0.07, 1.0, 2), breathing(0.06, 0.07, 1.0, 0);
    EXPECT_LT(ovalising.radiationEfficiency(300.0), 0.02 * breathing.radiationEfficiency(300.0));
    const double k = 2.0 * kPi * 1800.0 / Air{}.soundSpeed;
    EXPECT_LT(ovalising.radiationEfficiency(1800.0), infiniteCylinderEfficiency(2, k * 0.06));
    // The grid's interpolation stays with the quadrature.
    for (double f : {437.0, 1817.0, 7102.0, 15003.0}) {
        const double kf = 2.0 * kPi * f / Air{}.soundSpeed;
        const double exact = finiteCylinderEfficiency(2, kf * 0.06, kf * 0.07);
        EXPECT_NEAR(ovalising.radiationEfficiency(f), exact, 0.01 * exact) << f << " Hz";
    }
    // High up the level at 1 m is that of the whole surface radiating fully, rho c v sqrt(S / 4 pi).
    const Air air;
    const double full = air.density * air.soundSpeed * std::sqrt(2.0 * kPi * 0.06 * 0.07 / (4.0 * kPi));
    EXPECT_NEAR(std::abs(breathing.transfer(40000.0)), full, 0.05 * full);
}

TEST(RadiationTest, PressureCarriesNoTravelTime)
{
    // Far above k a = n the transfer's phase no longer grows with the frequency: the 2.8 ms from
    // the surface to the listener would turn it by 1.7 rad per 100 Hz.
    for (int order : {0, 2, 4}) {
        const CylinderRadiator cylinder(0.06, 0.07, 1.0, order);
        const double turn = std::arg(cylinder.transfer(20100.0) / cylinder.transfer(20000.0));
        EXPECT_LT(std::abs(turn), 0.02) << "order " << order;
    }
}

}  // namespace
}  // namespace tessary::sim
