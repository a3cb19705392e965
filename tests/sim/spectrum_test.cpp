// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The spectrum the spectrum window shows, and the report lines its markers come from.
#include "data/matrix.h"
#include "data/report_level.h"
#include "sim/a_weighting.h"
#include "sim/demo_catalogue.h"
#include "sim/demo_files.h"
#include "sim/demo_model.h"
#include "sim/machine_parameters.h"
#include "sim/spectrum_analysis.h"
#include "sim/spectrum_markers.h"
#include "sim/units.h"
#include "../support/temporary_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

namespace tessary::sim {
using tessary::testing::TemporaryFolder;
namespace {

// The sine completes a whole number of periods in count samples, so sample count would equal
// sample 0 and all its energy falls into one bin of the spectrum. The peak is sqrt(2) times the
// RMS: an rms of 1.0 swings to 1.414.
std::vector<double> sine(int count, int periods, double rms, double phase = 0.3)
{
    std::vector<double> samples(static_cast<std::size_t>(count));
    for (int n = 0; n < count; ++n)
        samples[n] = std::sqrt(2.0) * rms * std::sin(2.0 * kPi * periods * n / count + phase);
    return samples;
}

// The start value 0.0 makes the sum a double; an integer 0 would truncate at each step. An empty
// vector would give 0/0, so callers pass at least one sample.
double meanSquareOf(const std::vector<double>& samples)
{
    return std::inner_product(samples.begin(), samples.end(), samples.begin(), 0.0) / double(samples.size());
}

TEST(SpectrumTest, APureSineIsOneLineAtItsFrequencyAndLevel)
{
    struct Case {
        int count;      // samples in the period of the data set
        int periods;    // of the sine in it
        double period;  // s, of the data set
        double rms;     // Pa
    };
    // A demo's 8192 samples, a count that is no power of two, and a line at the Nyquist bin's
    // neighbour.
    const Case cases[] = {{8192, 20, 0.02, 1.0}, {6000, 44, 0.1, 0.02}, {1024, 511, 0.01, 0.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " samples, " + std::to_string(c.periods) + " periods");
        const std::vector<double> pressure = sine(c.count, c.periods, c.rms);
        // The second argument is the time between samples. For the first case 0.02 s / 8192 is
        // about 2.44 us, and the bins lie 1 / 0.02 s = 50 Hz apart.
        const PressureSpectrum spectrum(pressure, c.period / c.count);
        // 20 periods in 0.02 s are 1000 Hz; the last case gives 511 / 0.01 s = 51100 Hz, one bin
        // of 100 Hz below its Nyquist frequency of 51200 Hz.
        const double frequency = c.periods / c.period;
        // pressureLevel takes a mean square, hence the squared RMS.
        const double expected = pressureLevel(c.rms * c.rms);
        const SpectrumLine strongest = spectrum.strongestLineA(0.0, 1e9);
        EXPECT_DOUBLE_EQ(strongest.frequency, frequency);
        EXPECT_NEAR(strongest.level, expected, 1e-6);
        EXPECT_NEAR(strongest.levelA, expected + aWeighting(frequency), 1e-6);
        // Parseval: the lines together hold the signal's mean square.
        EXPECT_NEAR(spectrum.overallLevel(), pressureLevel(meanSquareOf(pressure)), 0.01);
        // Nothing else: every other bin is rounding noise, far below the line.
        for (const SpectrumLine& line : spectrum.lines(0.0, 1e9)) {
            // This comparison is exact, stricter than the one above: a case must have a frequency
            // that comes out as the same double on both sides, or the tone itself would be held to
            // the noise limit.
            if (line.frequency != frequency) {
                EXPECT_LT(line.level, expected - 200.0) << line.frequency << " Hz";
            }
        }
    }
}

TEST(SpectrumTest, ThirdOctaveBandsHoldTheLinesWithinTheirEdges)
{
    const std::vector<ThirdOctaveBand> bands = thirdOctaveBands();
    // Thirty steps of a third of an octave are ten octaves, about a factor of 1000 from 20 Hz to
    // 20 kHz. The assertion also keeps front() and back() off an empty vector.
    ASSERT_EQ(bands.size(), 31u);
    EXPECT_EQ(bands.front().nominalCentre, 20.0);
    EXPECT_EQ(bands.back().nominalCentre, 20000.0);
    for (std::size_t i = 1; i < bands.size(); ++i)
        EXPECT_NEAR(bands[i].lower, bands[i - 1].upper, 1e-9 * bands[i].lower) << "bands adjoin";

    // 1 kHz and 1.6 kHz at 1 Pa and 0.1 Pa RMS, in a 20 ms period (50 Hz bins).
    std::vector<double> pressure = sine(8192, 20, 1.0);
    // 32 periods in 20 ms are 1600 Hz. An RMS of 0.1 Pa is a mean square of 0.01, the value
    // expected of that band below.
    const std::vector<double> second = sine(8192, 32, 0.1);
    for (std::size_t n = 0; n < pressure.size(); ++n)
        pressure[n] += second[n];
    const PressureSpectrum spectrum(pressure, 0.02 / 8192);
    double total = 0.0;
    for (const ThirdOctaveBand& band : spectrum.bandLevelsA()) {
        SCOPED_TRACE(band.nominalCentre);
        if (band.nominalCentre == 1000.0)
            EXPECT_NEAR(band.levelA, pressureLevel(1.0) + aWeighting(1000.0), 1e-6);
        else if (band.nominalCentre == 1600.0)
            EXPECT_NEAR(band.levelA, pressureLevel(0.01) + aWeighting(1600.0), 1e-6);
        else
            EXPECT_LT(band.levelA, 0.0);
        // A band with no energy at all would have a level of minus infinity, which passes the
        // limit above; levels that are not finite stay out of the sum.
        if (std::isfinite(band.levelA))
            total += std::pow(10.0, band.levelA / 10.0);
    }
    // Levels add as energies, 10^(L/10). Before weighting, the weaker tone raises the total by
    // only 10 log10(1.01) = 0.043 dB, still far more than the tolerance, so a band lost from the
    // sum would show.
    EXPECT_NEAR(10.0 * std::log10(total), spectrum.overallLevelA(), 1e-6);
}

TEST(SpectrumTest, NothingToShowGivesAnEmptySpectrum)
{
    EXPECT_TRUE(PressureSpectrum(std::vector<double>(8192, 0.0), 1e-5).isEmpty());
    EXPECT_TRUE(PressureSpectrum(std::vector<double>(8192, 0.5), 1e-5).isEmpty()) << "a constant is no sound";
    EXPECT_TRUE(PressureSpectrum({1.0}, 1e-5).isEmpty());
    EXPECT_TRUE(PressureSpectrum(sine(64, 3, 1.0), 0.0).isEmpty());
    EXPECT_TRUE(PressureSpectrum(sine(64, 3, 1.0), std::nan("")).isEmpty());
    // The same sine with a usable time step is the control: the two cases before it are empty
    // because of their step alone.
    EXPECT_FALSE(PressureSpectrum(sine(64, 3, 1.0), 1e-5).isEmpty());

    // A data set of zeros, as a missing data file leaves it; and one with a broken value.
    std::vector<double> columns(4 * 16, 0.0);
    EXPECT_TRUE(PressureSpectrum::ofDataSet(columns.data(), 4, 16).isEmpty());
    // Each sample takes four consecutive values: the time first, then the pressure. One sine
    // period spans 16 samples of 0.1 ms; the other two values stay zero and do not make the
    // spectrum empty.
    for (int c = 0; c < 16; ++c) {
        columns[c * 4] = c * 1e-4;
        columns[c * 4 + 1] = std::sin(2.0 * kPi * c / 16);
    }
    EXPECT_FALSE(PressureSpectrum::ofDataSet(columns.data(), 4, 16).isEmpty());
    // One NaN among the 16 pressures empties the whole spectrum; the sample is not skipped.
    columns[5 * 4 + 1] = std::nan("");
    EXPECT_TRUE(PressureSpectrum::ofDataSet(columns.data(), 4, 16).isEmpty());
    EXPECT_TRUE(PressureSpectrum::ofDataSet(nullptr, 4, 16).isEmpty());
}

TEST(SpectrumMarkersTest, ReadsTheMarkerLinesAndIgnoresTheRest)
{
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::optional<double> phase, stroke, switching;
        std::vector<StatorModeMarker> modes;
    };
    const Case cases[] = {
        {"all present",
         {"Demo 8: Voltage control", "Phase frequency [Hz] : 66.7", "Stroke frequency [Hz] : 200.0",
          "Switching frequency [Hz] : 2500", "Stator modes [Hz] : 2:1634 4:6541 0:10883",
          "SPL(A) at 1 m      :64.1 dB(A)"},
         66.7,
         200.0,
         2500.0,
         {{2, 1634.0}, {4, 6541.0}, {0, 10883.0}}},
        {"none present", {"Demo 1: 3000 rpm", "Speed               3000 rpm"}, {}, {}, {}, {}},
        {"blanks and a CR around the parts",
         {"  Phase frequency [Hz]:200\r", "Stator modes [Hz]  :  2:1873\t"},
         200.0,
         {},
         {},
         {{2, 1873.0}}},
        {"malformed values are left out",
         {"Phase frequency [Hz] : 2OO", "Stroke frequency [Hz] : -600", "Switching frequency [Hz] : inf",
          "Stator modes [Hz] : 2:1634 4:", "Phase frequency [Hz]", "Stroke frequency [Hz] : 600 Hz"},
         {},
         {},
         {},
         {}},
        {"a mode without its order spoils the line", {"Stator modes [Hz] : 1634 4:6541"}, {}, {}, {}, {}},
        {"an empty mode list", {"Stator modes [Hz] : "}, {}, {}, {}, {}},
        {"other labels are not markers",
         {"Phase frequency: 200", "phase frequency [Hz] : 200", "Stator modes        2: 1634 Hz"},
         {},
         {},
         {},
         {}},
        {"the last readable line counts",
         {"Phase frequency [Hz] : 100", "Phase frequency [Hz] : 200", "Phase frequency [Hz] : x"},
         200.0,
         {},
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SpectrumMarkers markers = parseMarkers(c.lines);
        EXPECT_EQ(markers.phaseFrequency, c.phase);
        EXPECT_EQ(markers.strokeFrequency, c.stroke);
        EXPECT_EQ(markers.switchingFrequency, c.switching);
        EXPECT_EQ(markers.statorModes, c.modes);
    }
}

// Binary mode leaves line ends as they are in the file on every platform, so the CR is removed
// here. A file that cannot be opened gives no lines, and the caller then fails for want of a
// reported level.
std::vector<std::string> reportLines(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        // back() on an empty string is undefined, so the test for empty comes first.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Every generated demo as the program has it: the data file loaded into the data set, the report
// as lines. The spectrum's overall level agrees with the report's, and the markers with the demo.
TEST(SpectrumTest, EveryGeneratedDemoAgreesWithItsReport)
{
    const TemporaryFolder folder("spectrum");
    const DemoModel model;
    for (int n = 1; n <= kDemoCount; ++n) {
        SCOPED_TRACE("demo " + std::to_string(n));
        const DemoResult result = model.compute(demoDefinition(n));
        // The files must be written before the loads below, which find them by the same demo
        // number.
        writeDemoFiles(folder.path(), result, model.machine());

        TMatrix dataSet(4, 8192);
        ASSERT_TRUE(dataSet.LoadFromFile((folder.path() / matrixFileName(n)).string()));
        const PressureSpectrum spectrum = PressureSpectrum::ofDataSet(dataSet.data(), 4, 8192);
        const std::vector<std::string> lines = reportLines(folder.path() / reportFileName(n));
        std::optional<double> reported;
        // Should several lines hold a level, the last one counts.
        for (const std::string& line : lines)
            if (const auto value = levelValue(line))
                reported = std::stod(std::string(*value));
        ASSERT_TRUE(reported);
        EXPECT_NEAR(spectrum.overallLevelA(), *reported, 0.2);

        const SpectrumMarkers markers = parseMarkers(lines);
        // Revolutions per second times the rotor poles: each phase works once for every rotor pole
        // that passes.
        const double phaseFrequency = result.point.speed / 60.0 * MachineParameters::kRotorPoles;
        // Dereferencing an empty optional is undefined, so a missing marker ends the test here.
        ASSERT_TRUE(markers.phaseFrequency && markers.strokeFrequency);
        EXPECT_NEAR(*markers.phaseFrequency, phaseFrequency, 0.05);
        // The expected value is three times the unrounded phase frequency. With 66.667 Hz that is
        // 200.0 Hz, while three times a printed 66.7 would be 200.1 and miss the tolerance.
        EXPECT_NEAR(*markers.strokeFrequency, 3.0 * phaseFrequency, 0.05);
        // The switching line must be there under voltage PWM and absent in every other control
        // mode.
        EXPECT_EQ(markers.switchingFrequency.has_value(), result.point.control.mode == ControlMode::VoltagePwm);
        // Equal sizes are asserted first because the loop indexes both lists with the same m.
        ASSERT_EQ(markers.statorModes.size(), result.modes.size());
        for (std::size_t m = 0; m < result.modes.size(); ++m) {
            EXPECT_EQ(markers.statorModes[m].order, result.modes[m].order);
            // Half a hertz allows for a frequency printed to the whole hertz.
            EXPECT_NEAR(markers.statorModes[m].frequency, result.modes[m].naturalFrequency(), 0.5);
        }
    }
}

}  // namespace
}  // namespace tessary::sim
