// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/demo_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace tessary::sim {
namespace {

// Each demo is computed once for all tests of this file.
const DemoResult& demo(int number)
{
    static const DemoModel model;
    static std::map<int, DemoResult> results;
    auto found = results.find(number);
    if (found == results.end())
        found = results.emplace(number, model.compute(demoDefinition(number))).first;
    return found->second;
}

class EnergyBalanceTest : public ::testing::TestWithParam<int> {};

TEST_P(EnergyBalanceTest, InputIsOutputPlusLossesPlusStoredEnergyOverARevolution)
{
    const DriveWindow& drive = demo(GetParam()).drive;
    const EnergyAccount& e = drive.energy;
    const double accounted = e.mechanicalOutput + e.copperLoss + e.fieldEnergyChange;
    EXPECT_NEAR(accounted, e.electricalInput, 0.01 * e.electricalInput);
    EXPECT_GT(e.mechanicalOutput, 0.5 * e.electricalInput);
    // Steady state: the speed holds and the motor's torque meets the load's. At 500 rpm the hard
    // chopping does not repeat from revolution to revolution, so the load, set from one held
    // revolution, leaves the speed off by a little over 0.1 %.
    const double speed = demo(GetParam()).point.speed;
    EXPECT_NEAR(drive.meanSpeed, speed, (speed < 1000.0 ? 2e-3 : 1e-3) * speed);
    EXPECT_NEAR(drive.meanTorque, drive.loadTorque, 0.01 * drive.loadTorque);
}

// Current control, voltage PWM, single pulse, and the zero-voltage loop.
INSTANTIATE_TEST_SUITE_P(ControlModes, EnergyBalanceTest, ::testing::Values(4, 5, 8, 9, 10));

class HysteresisBandTest : public ::testing::TestWithParam<int> {};

TEST_P(HysteresisBandTest, CurrentStaysInItsBandFromFirstReachingItToTurnOff)
{
    const DemoResult& result = demo(GetParam());
    const ControlSettings& control = result.point.control;
    ASSERT_EQ(control.mode, ControlMode::CurrentHysteresis);
    const double upper = control.currentReference + 0.5 * control.currentBand;
    const double lower = control.currentReference - 0.5 * control.currentBand;
    // The decision falls once per step: the current may pass a limit by one step's change. Hard
    // chopping turns the current within a step of the limit, mostly between two samples, so the
    // band counts as reached from its top fifth on.
    const MachineParameters machine;
    const double slack = machine.dcLinkVoltage / machine.unalignedInductance * result.drive.step;
    double lowest = upper, highest = lower;
    bool chopping = false;
    int checked = 0;
    for (std::size_t n = 0; n < result.drive.current.size(); ++n) {
        const double angle = result.drive.rotorAngle[n];
        const double current = result.drive.current[n];
        if (angle < control.turnOnAngle || angle >= control.turnOffAngle) {
            chopping = false;
            continue;
        }
        chopping = chopping || current >= upper - 0.2 * control.currentBand;
        if (!chopping)
            continue;
        ++checked;
        lowest = std::min(lowest, current);
        highest = std::max(highest, current);
        ASSERT_LE(current, upper + slack) << "sample " << n;
        ASSERT_GE(current, lower - slack) << "sample " << n;
    }
    EXPECT_GT(checked, 100);
    // The band is used, not just respected: the current swings from edge to edge.
    EXPECT_LT(lowest, lower + 0.2 * control.currentBand);
    EXPECT_GT(highest, upper - 0.2 * control.currentBand);
}

INSTANTIATE_TEST_SUITE_P(Bands, HysteresisBandTest, ::testing::Values(5, 6, 7));

TEST(OperatingPointTest, ComparedDemosDeliverTheSameTorque)
{
    // Each pair differs in one thing only: the chopping band, the kind of control, the turn-off.
    // The 3 A band, 1.5 A either side of the shared reference, holds the current lower on
    // average: its torque is allowed 9 %.
    const struct {
        int demo, reference;
        double within;
    } pairs[] = {{5, 3, 0.05}, {6, 3, 0.05}, {7, 3, 0.09}, {8, 3, 0.05}, {10, 9, 0.05}};
    for (const auto& p : pairs) {
        ASSERT_EQ(demo(p.demo).point.speed, demo(p.reference).point.speed);
        const double reference = demo(p.reference).drive.meanTorque;
        EXPECT_NEAR(demo(p.demo).drive.meanTorque, reference, p.within * reference) << "demo " << p.demo;
    }
}

TEST(ZeroVoltageLoopTest, QuieterThanPlainSinglePulseAtTheSameSpeed)
{
    const DemoResult& plain = demo(9);
    const DemoResult& loop = demo(10);
    ASSERT_EQ(plain.point.speed, loop.point.speed);
    EXPECT_NEAR(loop.point.control.zeroVoltageTime, 0.5 / ovalisingMode(loop.modes).dampedFrequency(), 1e-12);
    EXPECT_LT(loop.sound.levelA, plain.sound.levelA - 3.0);
}

}  // namespace
}  // namespace tessary::sim
