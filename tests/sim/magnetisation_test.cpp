// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/machine_tables.h"
#include "sim/magnetisation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace tessary::sim {
namespace {

class MagnetisationTest : public ::testing::Test {
protected:
    static const Magnetisation& model()
    {
        static const MachineParameters machine;
        static const Magnetisation magnetisation(machine);
        return magnetisation;
    }
    static const MachineTables& tables()
    {
        static const MachineTables machineTables(model());
        return machineTables;
    }
    // Angles across the whole pitch, off the table grid, and currents from weak to deep saturation.
    static constexpr double angles[] = {3.1, 12.3, 15.7, 22.2, 29.9, 43.6, 45.0, 47.1, 60.3, 74.9, 88.8};
    static constexpr double currents[] = {0.33, 1.7, 3.05, 6.2, 11.4, 23.7};
};

TEST_F(MagnetisationTest, FluxIsTheCurrentDerivativeOfTheCoEnergy)
{
    for (double a : angles)
        for (double i : currents) {
            const double angle = degrees(a);
            // Simpson's rule over 0..i of psi must give W'(i): checks psi = dW'/di independently.
            constexpr int intervals = 400;
            const double h = i / intervals;
            double integral = model().flux(angle, 0.0) + model().flux(angle, i);
            for (int k = 1; k < intervals; ++k)
                integral += (k % 2 ? 4.0 : 2.0) * model().flux(angle, k * h);
            integral *= h / 3.0;
            EXPECT_NEAR(integral, model().coEnergy(angle, i), 1e-9 * std::max(1.0, integral))
                << a << " deg, " << i << " A";
        }
}

TEST_F(MagnetisationTest, TablesAgreeWithTheCoEnergy)
{
    double maxTorque = 0.0, maxForce = 0.0;
    for (double a = 0.0; a < 90.0; a += 0.5)
        for (double i : currents) {
            maxTorque = std::max(maxTorque, std::abs(model().torque(degrees(a), i)));
            maxForce = std::max(maxForce, model().normalForce(degrees(a), i));
        }
    const double gap = MachineParameters{}.airGap;
    for (double a : angles)
        for (double i : currents) {
            SCOPED_TRACE(testing::Message() << a << " deg, " << i << " A");
            const double angle = degrees(a);
            const double dAngle = 1e-6, dGap = 1e-9;
            const double torque =
                (model().coEnergy(angle + dAngle, i) - model().coEnergy(angle - dAngle, i)) / (2 * dAngle);
            // Both gaps of the phase change together; each pole takes half of the force.
            const double force =
                -0.5 * (model().coEnergyAtGap(angle, i, gap + dGap) - model().coEnergyAtGap(angle, i, gap - dGap))
                / (2 * dGap);
            EXPECT_NEAR(tables().torque(angle, i), torque, 2e-3 * maxTorque);
            EXPECT_NEAR(tables().normalForce(angle, i), force, 2e-3 * maxForce);
            // The current table inverts the flux: psi(theta, i(theta, psi(theta, i))) = psi(theta, i).
            const double flux = model().flux(angle, i);
            EXPECT_NEAR(model().flux(angle, tables().current(angle, flux)), flux, 1e-3 * flux);
        }
}

TEST_F(MagnetisationTest, FieldEnergyIsTheAreaLeftOfTheMagnetisationCurve)
{
    // W = integral of i dpsi from 0 to psi, the stored energy of the energy balance.
    for (double a : angles)
        for (double i : currents) {
            const double angle = degrees(a);
            const double flux = model().flux(angle, i);
            constexpr int intervals = 2000;
            double integral = 0.0;
            for (int k = 0; k < intervals; ++k)
                integral += model().currentForFlux(angle, (k + 0.5) * flux / intervals) * flux / intervals;
            EXPECT_NEAR(model().fieldEnergy(angle, i), integral, 1e-5 * integral + 1e-12) << a << " deg, " << i << " A";
        }
}

TEST_F(MagnetisationTest, InductanceSpansUnalignedToSaturatedAligned)
{
    const double aligned = degrees(45.0), unaligned = 0.0;
    const double small = 0.01;
    EXPECT_NEAR(model().flux(unaligned, small) / small, model().unalignedInductance(), 1e-9);
    // Fringing rounds off the top of the overlap: aligned, a little under the full overlap inductance.
    const double alignedInductance = model().unalignedInductance() + model().overlapInductance();
    EXPECT_NEAR(model().flux(aligned, small) / small, alignedInductance, 0.01 * alignedInductance);
    // Deep in saturation the flux can grow only through the unaligned (air) path.
    EXPECT_NEAR(model().incrementalInductance(aligned, 40.0), model().unalignedInductance(), 1e-6);
    // Motoring torque while the poles approach, braking while they part, none unaligned or aligned.
    EXPECT_GT(model().torque(degrees(30.0), 6.0), 0.0);
    EXPECT_LT(model().torque(degrees(60.0), 6.0), 0.0);
    EXPECT_EQ(model().torque(unaligned, 6.0), 0.0);
    EXPECT_NEAR(model().torque(aligned, 6.0), 0.0, 1e-12);
}

}  // namespace
}  // namespace tessary::sim
