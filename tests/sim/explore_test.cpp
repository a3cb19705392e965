// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A drive set up by hand: the same bytes as the command-line generator for the catalogue's
// settings, and the ways a hand-made setting can fail.
#include "sim/demo_catalogue.h"
#include "sim/explore.h"
#include "sim/units.h"
#include "../support/temporary_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace tessary::sim {
namespace {

// Compares the three files computed in memory from catalogue settings with those the generator
// program writes into a scratch folder, then leaves the catalogue to see how changed settings show
// up or fail. The tests that compute share one constant model, built at first use, so the byte
// comparison also relies on a run not depending on earlier ones. The range tests call the settings
// check alone and compute nothing.
std::string readBytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

const DemoModel& model()
{
    static const DemoModel shared;
    return shared;
}

TEST(ExploreCompute, CatalogueSettingsGiveTheGeneratorsFilesByteForByte)
{
    const tessary::testing::TemporaryFolder scratch("explore");
    const std::filesystem::path& folder = scratch.path();
    const std::string command =
        std::string("\"") + TESSARY_DEMOGEN + "\" --output \"" + folder.string() + "\" > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    for (int demo = 1; demo <= kDemoCount; ++demo) {
        SCOPED_TRACE("demo " + std::to_string(demo));
        const auto result = computeExplore(model(), demoSettings(demo));
        EXPECT_TRUE(result->files.matrix == readBytes(folder / matrixFileName(demo)));
        EXPECT_EQ(result->files.report, readBytes(folder / reportFileName(demo)));
        EXPECT_TRUE(result->files.sound == readBytes(folder / soundFileName(demo)));
    }
    std::filesystem::remove_all(folder);
}

TEST(ExploreCompute, ChangedSettingsAreNamedInTheReportAndChangeTheSound)
{
    ExploreSettings settings = demoSettings(9);
    settings.speed = 2400.0;
    settings.yokeFactor = 1.5;
    const auto changed = computeExplore(model(), settings);
    const auto demo9 = computeExplore(model(), demoSettings(9));
    // Only the first report line is compared here, cut at its CRLF ending. It must name the start
    // demo and each changed setting.
    EXPECT_EQ(changed->files.report.substr(0, changed->files.report.find("\r\n")),
              "Demo 9: Explored from demo 9: 2400 rpm, single pulse, yoke x1.50");
    EXPECT_NE(changed->files.report.find("Speed               2400 rpm\r\n"), std::string::npos);
    EXPECT_NE(changed->files.report.find("Stator yoke         18 mm\r\n"), std::string::npos);
    EXPECT_NE(changed->files.sound, demo9->files.sound);
    // A thicker yoke is stiffer: its ovalising mode rings higher.
    EXPECT_GT(ovalisingMode(changed->demo.modes).naturalFrequency(),
              ovalisingMode(demo9->demo.modes).naturalFrequency() * 1.2);
}

// Flux builds up with voltage over time, and the same conduction angles last longer at a lower
// speed, so slowing a single-pulse drive is enough to leave the tables.
TEST(ExploreCompute, FluxBeyondTheTablesFailsWithTheGeneratorsMessage)
{
    ExploreSettings settings = demoSettings(9);
    settings.speed = 500.0;  // single pulse at a sixth of the speed: six times the flux
    // Caught by hand because the message itself is checked; FAIL covers the case where the
    // computation returns normally.
    try {
        computeExplore(model(), settings);
        FAIL() << "computed";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "phase flux beyond the magnetisation tables");
    }
}

TEST(ExploreCompute, ProceedSayingNoAbandonsTheRun)
{
    int asked = 0;
    // The callback agrees on calls 1 and 2 and refuses on call 3. The count of exactly 3 below
    // shows that the run does not ask again after a refusal.
    EXPECT_THROW(computeExplore(model(), demoSettings(1), [&asked] { return ++asked < 3; }), SimulationStopped);
    EXPECT_EQ(asked, 3);
}

TEST(ExploreCompute, SettingsOutsideTheirRangesAreRefused)
{
    struct Case {
        const char* what;
        void (*change)(ExploreSettings&);
    };
    // Each case starts from valid settings and spoils one field, so a throw can be put down to
    // that field. NaN has its own case because both "below minimum" and "above maximum" are false
    // for it. Equal turn-on and turn-off angles must be refused too, not just reversed ones.
    const Case cases[] = {
        {"speed below", [](ExploreSettings& s) { s.speed = 99.0; }},
        {"speed above", [](ExploreSettings& s) { s.speed = 6001.0; }},
        {"speed NaN", [](ExploreSettings& s) { s.speed = std::nan(""); }},
        {"yoke", [](ExploreSettings& s) { s.yokeFactor = 0.4; }},
        {"turn-off before turn-on", [](ExploreSettings& s) { s.control.turnOffAngle = s.control.turnOnAngle; }},
        {"band", [](ExploreSettings& s) { s.control.currentBand = 0.0; }},
        {"reference", [](ExploreSettings& s) { s.control.currentReference = 16.0; }},
        {"start demo", [](ExploreSettings& s) { s.startDemo = 12; }},
    };
    for (const Case& c : cases) {
        ExploreSettings settings = demoSettings(1);
        c.change(settings);
        EXPECT_THROW(checkSettings(settings), std::invalid_argument) << c.what;
    }
    for (int demo = 1; demo <= kDemoCount; ++demo)
        EXPECT_NO_THROW(checkSettings(demoSettings(demo))) << demo;
    // The PWM limits apply to the PWM only.
    ExploreSettings pulse = demoSettings(9);
    // A zero duty ratio must pass here, since single-pulse control does not use it.
    pulse.control.dutyRatio = 0.0;
    EXPECT_NO_THROW(checkSettings(pulse));
}

}  // namespace
}  // namespace tessary::sim
