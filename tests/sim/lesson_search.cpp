// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// sim_lesson_search: scores candidate operating points for the demos that the tour compares, on
// the whole grid of stator frequencies and speeds (kVariations). Each candidate's score is its
// smallest margin over the grid and over every lesson it must carry; a lesson with a negative
// margin fails somewhere on the grid. One line per candidate, for sorting.
//
//   sim_lesson_search catalogue
//       the catalogue's demos: each lesson's span over the grid.
//   sim_lesson_search band  --reference 4,5,6 --on 3,5 --off 24,28
//       the current-band demos (0.5, 0.2, 1 and 3 A at 1000 rpm, one shared setting): each chops
//       in an octave of its own and leads the other three there by 6 dB; every pair differs by
//       6 dB in a third octave once matched in level.
//   sim_lesson_search pwm   --reference 5 --on 3 --off 26 --soft 0,1 --pwm-on 3,5 --pwm-off 24,26
//       the PWM demo (its own angles, by default those of the current control), its duty ratio
//       set for the torque of the 0.5 A band demo with that setting, against that demo.
//   sim_lesson_search pulse --reference 5 --on 3 --off 26 --pulse-on 2,3 --pulse-off 26,28
//       single pulse at 3000 rpm against current control at 3000 rpm, and the zero-voltage
//       loop (turned on a degree later) against single pulse.
#include "lesson_measures.h"

#include "sim/units.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

using namespace tessary::sim;

namespace {

std::vector<double> listOf(const std::string& text)
{
    std::vector<double> values;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = text.find(',', start);
        values.push_back(std::stod(text.substr(start, comma - start)));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return values;
}

DemoDefinition currentDemo(double speed, double reference, double band, double on, double off)
{
    DemoDefinition d{0, "candidate", "", {speed, {}}};
    d.point.control.mode = ControlMode::CurrentHysteresis;
    d.point.control.currentReference = reference;
    d.point.control.currentBand = band;
    d.point.control.turnOnAngle = degrees(on);
    d.point.control.turnOffAngle = degrees(off);
    return d;
}

DemoDefinition pulseDemo(double on, double off, bool zeroVoltageLoop)
{
    DemoDefinition d{0, "candidate", "", {3000.0, {}}, zeroVoltageLoop};
    d.point.control.mode = ControlMode::SinglePulse;
    d.point.control.turnOnAngle = degrees(on);
    d.point.control.turnOffAngle = degrees(off);
    return d;
}

DemoDefinition pwmDemo(double duty, bool soft, double on, double off)
{
    DemoDefinition d{0, "candidate", "", {1000.0, {}}};
    d.point.control.mode = ControlMode::VoltagePwm;
    d.point.control.switchingFrequency = 2500.0;
    d.point.control.hardChopping = !soft;
    d.point.control.dutyRatio = duty;
    d.point.control.turnOnAngle = degrees(on);
    d.point.control.turnOffAngle = degrees(off);
    return d;
}

// Each candidate demo over the grid.
using Grid = std::vector<Measured>;
Grid overGrid(const DemoDefinition& d)
{
    Grid grid;
    for (const Variation& v : kVariations)
        grid.push_back(measure(d, v));
    return grid;
}

// The smallest value of a measure over the grid, and the largest.
struct Span {
    double low = 1e300, high = -1e300;
    void add(double x)
    {
        low = std::min(low, x);
        high = std::max(high, x);
    }
};

std::string spanText(const Span& s)
{
    return std::to_string(s.low).substr(0, 6) + ".." + std::to_string(s.high).substr(0, 6);
}

// The band demos with one shared setting: returns the score and prints the rows.
double scoreBands(double reference, double on, double off)
{
    const double bands[] = {0.5, 0.2, 1.0, 3.0};  // demos 3, 5, 6, 7
    std::vector<Grid> grids;
    for (double band : bands)
        grids.push_back(overGrid(currentDemo(1000.0, reference, band, on, off)));
    std::printf("I %.2f on %.1f off %.1f |", reference, on, off);
    double score = 1e300;
    std::vector<Octave> octaves;
    for (std::size_t k = 0; k < 4; ++k) {
        const Octave octave = octaveOf(choppingFrequency(grids[k][2].result));
        Span chopping, lead;
        for (std::size_t g = 0; g < grids[k].size(); ++g) {
            chopping.add(choppingFrequency(grids[k][g].result));
            double worst = 1e300;
            for (std::size_t j = 0; j < 4; ++j)
                if (j != k)
                    worst = std::min(worst, bandLead(grids[k][g], grids[j][g], octave.lower, octave.upper));
            lead.add(worst);
        }
        const bool inOctave = chopping.low >= octave.lower && chopping.high < octave.upper;
        for (const Octave& other : octaves)
            if (other.lower == octave.lower)
                score = std::min(score, -100.0);
        octaves.push_back(octave);
        if (!inOctave)
            score = std::min(score, -50.0);
        score = std::min(score, lead.low - 6.0);
        std::printf(" %.1fA chop %s oct %.0f lead %s%s |", bands[k], spanText(chopping).c_str(),
                    std::sqrt(octave.lower * octave.upper), spanText(lead).c_str(), inOctave ? "" : " OUT");
    }
    for (std::size_t a = 0; a < 4; ++a)
        for (std::size_t b = a + 1; b < 4; ++b) {
            Span contrast;
            for (std::size_t g = 0; g < grids[a].size(); ++g)
                contrast.add(matchedBandContrast(grids[a][g], grids[b][g]));
            score = std::min(score, contrast.low - 6.0);
            std::printf(" %.1f-%.1f %s |", bands[a], bands[b], spanText(contrast).c_str());
        }
    Span torque, level;
    for (std::size_t k = 0; k < 4; ++k) {
        torque.add(grids[k][2].result.drive.meanTorque / grids[0][2].result.drive.meanTorque);
        level.add(grids[k][2].spectrum->levelA());
    }
    std::printf(" torque %.2f ratio %s dBA %s | SCORE %.2f\n", grids[0][2].result.drive.meanTorque,
                spanText(torque).c_str(), spanText(level).c_str(), score);
    std::fflush(stdout);
    return score;
}

// Span over the grid of a pair's level-matched contrast.
Span contrastSpan(const Grid& a, const Grid& b)
{
    Span s;
    for (std::size_t g = 0; g < a.size(); ++g)
        s.add(matchedBandContrast(a[g], b[g]));
    return s;
}

// How many grid points put the demo's strongest line on a coincidence.
int coincidences(const Grid& grid)
{
    int count = 0;
    for (const Measured& m : grid)
        count += coincidence(m).empty() ? 0 : 1;
    return count;
}

// The setting of `parameter` (by bisection over [low, high]) at which the demo's mean torque
// equals `torque`, the torque rising with the parameter.
template <typename Make>
double matchTorque(const Make& make, double torque, double low, double high)
{
    for (int k = 0; k < 12; ++k) {
        const double middle = 0.5 * (low + high);
        if (measure(make(middle), {1.0, 1.0}).result.drive.meanTorque < torque)
            low = middle;
        else
            high = middle;
    }
    return 0.5 * (low + high);
}

double scorePwm(double reference, double on, double off, bool soft, double pwmOn, double pwmOff)
{
    const Grid chopped = overGrid(currentDemo(1000.0, reference, 0.5, on, off));
    const double torque = chopped[2].result.drive.meanTorque;
    const double duty = matchTorque([&](double d) { return pwmDemo(d, soft, pwmOn, pwmOff); }, torque, 0.05, 1.0);
    const Grid pwm = overGrid(pwmDemo(duty, soft, pwmOn, pwmOff));
    Span carrier, whole;
    for (std::size_t g = 0; g < pwm.size(); ++g) {
        carrier.add(bandLead(pwm[g], chopped[g], 2400.0, 2600.0));
        whole.add(pwm[g].spectrum->levelA() - chopped[g].spectrum->levelA());
    }
    const Span contrast = contrastSpan(pwm, chopped);
    const int lines = coincidences(pwm);
    const double score = std::min(contrast.low - 6.0, lines > 0 ? -10.0 : 100.0);
    std::printf(
        "I %.2f on %.1f off %.1f pwm %.1f/%.1f %s duty %.4f | 8-3 %s | 2.4-2.6k lead %s | all %s | coincidences %d | "
        "torque %.3f/%.3f dBA %.1f | SCORE %.2f\n",
        reference, on, off, pwmOn, pwmOff, soft ? "soft" : "hard", duty, spanText(contrast).c_str(),
        spanText(carrier).c_str(), spanText(whole).c_str(), lines, pwm[2].result.drive.meanTorque, torque,
        pwm[2].spectrum->levelA(), score);
    std::fflush(stdout);
    return score;
}

double scorePulse(double reference, double on, double off, double pulseOn, double pulseOff)
{
    const Grid chopped = overGrid(currentDemo(3000.0, reference, 0.5, on, off));
    const Grid pulse = overGrid(pulseDemo(pulseOn, pulseOff, false));
    const double torque = pulse[2].result.drive.meanTorque;
    // The loop keeps the current flowing longer: it turns on later for the same torque.
    double loopOn = pulseOn;
    double best = 1e300;
    for (double later = 0.0; later <= 3.0; later += 0.25) {
        const double t = measure(pulseDemo(pulseOn + later, pulseOff, true), {1.0, 1.0}).result.drive.meanTorque;
        if (std::abs(t / torque - 1.0) < best) {
            best = std::abs(t / torque - 1.0);
            loopOn = pulseOn + later;
        }
    }
    const Grid loop = overGrid(pulseDemo(loopOn, pulseOff, true));
    DemoDefinition thick = pulseDemo(pulseOn, pulseOff, false);
    thick.doubleYoke = true;
    const Grid yoke = overGrid(thick);
    const Span c19 = contrastSpan(chopped, pulse), c910 = contrastSpan(pulse, loop), c911 = contrastSpan(pulse, yoke);
    Span d910, d911, high19;
    for (std::size_t g = 0; g < pulse.size(); ++g) {
        d910.add(pulse[g].spectrum->levelA() - loop[g].spectrum->levelA());
        d911.add(pulse[g].spectrum->levelA() - yoke[g].spectrum->levelA());
        high19.add(bandLead(chopped[g], pulse[g], 2800.0, 20000.0));
    }
    const int lines = coincidences(chopped) + coincidences(pulse) + coincidences(loop) + coincidences(yoke);
    const double score = std::min({c19.low - 6.0, c910.low - 6.0, c911.low - 6.0, lines > 0 ? -10.0 : 100.0});
    std::printf("I %.2f on %.1f off %.1f | pulse %.1f/%.1f loop on %.2f (torque off %.1f %%) | 1-9 %s | 9-10 %s | "
                "9-11 %s | 9-10 dBA %s | 9-11 dBA %s | 1 over 9 >2.8k %s | coincidences %d | torque %.2f/%.2f "
                "dBA %.1f %.1f %.1f %.1f | SCORE %.2f\n",
                reference, on, off, pulseOn, pulseOff, loopOn, 100.0 * best, spanText(c19).c_str(),
                spanText(c910).c_str(), spanText(c911).c_str(), spanText(d910).c_str(), spanText(d911).c_str(),
                spanText(high19).c_str(), lines, chopped[2].result.drive.meanTorque, torque,
                chopped[2].spectrum->levelA(), pulse[2].spectrum->levelA(), loop[2].spectrum->levelA(),
                yoke[2].spectrum->levelA(), score);
    std::fflush(stdout);
    return score;
}

// The catalogue's demos: every lesson's span over the grid, for the tour and the contrast test.
void describeCatalogue()
{
    std::vector<Grid> grids;
    for (const DemoDefinition& d : demoCatalogue())
        grids.push_back(overGrid(d));
    const auto grid = [&](int demo) -> const Grid& { return grids[static_cast<std::size_t>(demo - 1)]; };
    for (int demo = 1; demo <= tessary::kDemoCount; ++demo) {
        Span level, chopping;
        for (const Measured& m : grid(demo)) {
            level.add(m.spectrum->levelA());
            chopping.add(choppingFrequency(m.result));
        }
        const SpectralLine line = grid(demo)[2].spectrum->strongestLines(1).front();
        std::printf("demo %d: dB(A) %s, chopping %s Hz, strongest %.0f Hz %.0f %%, torque %.3f, coincidences %d\n",
                    demo, spanText(level).c_str(), spanText(chopping).c_str(), line.frequency, 100.0 * line.share,
                    grid(demo)[2].result.drive.meanTorque, coincidences(grid(demo)));
    }
    const int bandDemos[] = {3, 5, 6, 7};
    for (int k : bandDemos) {
        const Octave octave = octaveOf(choppingFrequency(grid(k)[2].result));
        Span lead;
        for (std::size_t g = 0; g < grid(k).size(); ++g) {
            double worst = 1e300;
            for (int j : bandDemos)
                if (j != k)
                    worst = std::min(worst, bandLead(grid(k)[g], grid(j)[g], octave.lower, octave.upper));
            lead.add(worst);
        }
        std::printf("demo %d leads the other band demos in %.0f-%.0f Hz by %s dB\n", k, octave.lower, octave.upper,
                    spanText(lead).c_str());
    }
    const std::pair<int, int> pairs[] = {{3, 5}, {3, 6}, {3, 7},  {5, 6},  {5, 7},
                                         {6, 7}, {1, 9}, {9, 10}, {9, 11}, {8, 3}};
    for (const auto& [a, b] : pairs)
        std::printf("matched %d-%d: %s dB\n", a, b, spanText(contrastSpan(grid(a), grid(b))).c_str());
    struct Band {
        int louder, quieter;
        double from, to;
    };
    const Band bands[] = {{5, 6, 8000, 16000}, {5, 7, 8000, 16000}, {5, 3, 8000, 16000}, {7, 3, 500, 1000},
                          {7, 5, 500, 1000},   {7, 6, 500, 1000},   {8, 3, 2400, 2600},  {8, 3, 0, 1e9},
                          {1, 9, 2800, 20000}, {9, 10, 0, 1e9},     {9, 11, 0, 1e9},     {1, 2, 0, 1e9}};
    for (const Band& b : bands) {
        Span difference;
        for (std::size_t g = 0; g < grid(b.louder).size(); ++g)
            difference.add(bandLead(grid(b.louder)[g], grid(b.quieter)[g], b.from, b.to));
        std::printf("%d over %d in %.0f-%.0f Hz: %s dB\n", b.louder, b.quieter, b.from, b.to,
                    spanText(difference).c_str());
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fputs("usage: sim_lesson_search band|pwm|pulse [--NAME v1,v2,...]...\n", stderr);
        return 2;
    }
    const std::string family = argv[1];
    std::map<std::string, std::vector<double>> options;
    for (int k = 2; k + 1 < argc; k += 2)
        options[std::string(argv[k]).substr(2)] = listOf(argv[k + 1]);
    const auto values = [&](const char* name, std::vector<double> fallback) {
        const auto it = options.find(name);
        return it == options.end() ? fallback : it->second;
    };
    if (family == "band") {
        for (double reference : values("reference", {6.0}))
            for (double on : values("on", {5.0}))
                for (double off : values("off", {28.0}))
                    scoreBands(reference, on, off);
        return 0;
    }
    if (family == "catalogue") {
        describeCatalogue();
        return 0;
    }
    if (family == "pwm") {
        for (double reference : values("reference", {6.0}))
            for (double on : values("on", {5.0}))
                for (double off : values("off", {28.0}))
                    for (double soft : values("soft", {0.0}))
                        for (double pwmOn : values("pwm-on", {on}))
                            for (double pwmOff : values("pwm-off", {off}))
                                scorePwm(reference, on, off, soft != 0.0, pwmOn, pwmOff);
        return 0;
    }
    if (family == "pulse") {
        for (double reference : values("reference", {6.0}))
            for (double on : values("on", {5.0}))
                for (double off : values("off", {28.0}))
                    for (double pulseOn : values("pulse-on", {3.0}))
                        for (double pulseOff : values("pulse-off", {28.0}))
                            scorePulse(reference, on, off, pulseOn, pulseOff);
        return 0;
    }
    std::fputs("unknown family\n", stderr);
    return 2;
}
