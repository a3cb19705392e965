// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// sim_lesson_search: scores candidate operating points for the demos that the tour compares, on
// the whole grid of stator frequencies and speeds (kVariations). Each candidate's score is its
// smallest margin over the grid and over every lesson it must carry; a lesson with a negative
// margin fails somewhere on the grid. One line per candidate, for sorting.
//
//   sim_lesson_search catalogue
//       the catalogue's demos: each lesson's span over the grid.
//   sim_lesson_search band  --reference 4,5,6 --on 3,5 --off 24,28 --hard 0,1
//       the current-band demos (0.5, 0.2, 1 and 3 A at 1000 rpm, one shared setting): each chops
//       in an octave of its own and leads the other three there by 6 dB; every pair differs by
//       6 dB in a third octave once matched in level. --hard 1: the current control chops hard
//       (-U above the band), in this and the other families. --verbose 1: each demo's level in
//       each octave at each grid point. --band3 0.3,0.5: demo 3's band, which no caption names
//       (demos 1, 2 and 4 share it).
//   sim_lesson_search speed --reference 3 --on 8 --off 28 --hard 1 --band3 0.4
//       the speed series with that setting: the stroke rate, the share on the phase harmonics and
//       the coincidences of demos 1 to 4 over the grid.
//   sim_lesson_search pwm   --reference 5 --on 3 --off 26 --soft 0,1 --pwm-on 3,5 --pwm-off 24,26
//       the PWM demo (its own angles, by default those of the current control), its duty ratio
//       set for the torque of the 0.5 A band demo with that setting, against that demo.
//   sim_lesson_search pulse --reference 5 --on 3 --off 26 --pulse-on 2,3 --pulse-off 26,28
//       single pulse at 3000 rpm against current control at 3000 rpm, and the zero-voltage
//       loop (turned on later for the same torque) against single pulse; --loop 0.8,1: the loop's
//       time as a share of the rule's half period of the ovalising mode.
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

// The current control that demos 1 to 7 share.
struct CurrentSetting {
    double reference, on, off;
    bool hard;
};

DemoDefinition currentDemo(double speed, const CurrentSetting& s, double band)
{
    DemoDefinition d{0, "candidate", "", {speed, {}}};
    d.point.control.mode = ControlMode::CurrentHysteresis;
    d.point.control.currentReference = s.reference;
    d.point.control.currentBand = band;
    d.point.control.turnOnAngle = degrees(s.on);
    d.point.control.turnOffAngle = degrees(s.off);
    d.point.control.hardChopping = s.hard;
    return d;
}

std::string settingText(const CurrentSetting& s)
{
    char text[80];
    std::snprintf(text, sizeof text, "I %.2f on %.1f off %.1f %s", s.reference, s.on, s.off, s.hard ? "hard" : "soft");
    return text;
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

// A demo whose zero-voltage loop lasts `share` of the rule's time (half the ovalising mode's period),
// which follows the stator of each variation as the rule does.
Grid loopOverGrid(double on, double off, double share)
{
    Grid grid;
    for (const Variation& v : kVariations) {
        DemoDefinition d = pulseDemo(on, off, false);
        StatorGeometry stator;
        stator.frequencyScale = v.frequencyScale;
        d.point.control.zeroVoltageTime = share * zeroVoltageLoopTime(statorModes(stator));
        grid.push_back(measure(d, v));
    }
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
// bands: demo 3's (which no caption names), then demos 5, 6 and 7's; grids: each over the grid.
double scoreBandSet(const CurrentSetting& setting, const double (&bands)[4], const std::vector<Grid>& grids,
                    bool verbose)
{
    std::printf("%s band3 %.2f |", settingText(setting).c_str(), bands[0]);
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
    if (verbose) {
        // Each demo's level in each of the four octaves, per grid point: who competes where.
        for (std::size_t g = 0; g < grids[0].size(); ++g) {
            std::printf("\n  f %.2f n %.2f:", kVariations[g].frequencyScale, kVariations[g].speedScale);
            for (const Octave& octave : octaves) {
                std::printf("  %.0f:", std::sqrt(octave.lower * octave.upper));
                for (std::size_t k = 0; k < 4; ++k)
                    std::printf(" %.1f", grids[k][g].spectrum->bandLevelA(octave.lower, octave.upper));
            }
        }
        // The 0.2 A and 3 A demos' matched 1/3-octave levels (the 3 A demo's level), per grid
        // point: where the pair's contrast lives.
        for (std::size_t g = 0; g < grids[1].size(); ++g) {
            const Measured &a = grids[1][g], &b = grids[3][g];
            const double offset = a.spectrum->levelA() - b.spectrum->levelA();
            std::printf("\n  %.1f-%.1f f %.2f n %.2f (%.1f): contrast %.1f |", bands[1], bands[3],
                        kVariations[g].frequencyScale, kVariations[g].speedScale, b.spectrum->levelA(),
                        matchedBandContrast(a, b));
            for (std::size_t k = 0; k < a.thirds.size(); ++k)
                if (a.thirds[k].nominalCentre >= 400.0)
                    std::printf(" %.0f: %.1f/%.1f", a.thirds[k].nominalCentre, a.thirds[k].levelA - offset,
                                b.thirds[k].levelA);
        }
        std::printf("\n ");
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

// The band demos with one shared setting, for each of the bands demo 3 may take.
void scoreBands(const CurrentSetting& setting, const std::vector<double>& demo3Bands, bool verbose)
{
    double bands[] = {0.5, 0.2, 1.0, 3.0};
    std::vector<Grid> grids(4);
    for (std::size_t k = 1; k < 4; ++k)
        grids[k] = overGrid(currentDemo(1000.0, setting, bands[k]));
    for (double band : demo3Bands) {
        bands[0] = band;
        grids[0] = overGrid(currentDemo(1000.0, setting, band));
        scoreBandSet(setting, bands, grids, verbose);
    }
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

double scorePwm(const CurrentSetting& setting, double band3, bool soft, double pwmOn, double pwmOff)
{
    const Grid chopped = overGrid(currentDemo(1000.0, setting, band3));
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
    std::printf("%s pwm %.1f/%.1f %s duty %.4f | 8-3 %s | 2.4-2.6k lead %s | all %s | coincidences %d | "
                "torque %.3f/%.3f dBA %.1f | SCORE %.2f\n",
                settingText(setting).c_str(), pwmOn, pwmOff, soft ? "soft" : "hard", duty, spanText(contrast).c_str(),
                spanText(carrier).c_str(), spanText(whole).c_str(), lines, pwm[2].result.drive.meanTorque, torque,
                pwm[2].spectrum->levelA(), score);
    std::fflush(stdout);
    return score;
}

double scorePulse(const CurrentSetting& setting, double band3, double pulseOn, double pulseOff, double loopShare)
{
    const Grid chopped = overGrid(currentDemo(3000.0, setting, band3));
    const Grid pulse = overGrid(pulseDemo(pulseOn, pulseOff, false));
    const double torque = pulse[2].result.drive.meanTorque;
    // The loop keeps the current flowing longer: it turns on later for the same torque.
    double loopOn = pulseOn;
    double best = 1e300;
    for (double later = 0.0; later <= 3.0; later += 0.25) {
        DemoDefinition loopDemo = pulseDemo(pulseOn + later, pulseOff, false);
        loopDemo.point.control.zeroVoltageTime = loopShare * zeroVoltageLoopTime(statorModes(StatorGeometry{}));
        const double t = measure(loopDemo, {1.0, 1.0}).result.drive.meanTorque;
        if (std::abs(t / torque - 1.0) < best) {
            best = std::abs(t / torque - 1.0);
            loopOn = pulseOn + later;
        }
    }
    const Grid loop = loopOverGrid(loopOn, pulseOff, loopShare);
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
    std::printf("%s | pulse %.1f/%.1f loop x%.2f on %.2f (torque off %.1f %%) | 1-9 %s | 9-10 %s | "
                "9-11 %s | 9-10 dBA %s | 9-11 dBA %s | 1 over 9 >2.8k %s | coincidences %d | torque %.2f/%.2f "
                "dBA %.1f %.1f %.1f %.1f | SCORE %.2f\n",
                settingText(setting).c_str(), pulseOn, pulseOff, loopShare, loopOn, 100.0 * best, spanText(c19).c_str(),
                spanText(c910).c_str(), spanText(c911).c_str(), spanText(d910).c_str(), spanText(d911).c_str(),
                spanText(high19).c_str(), lines, chopped[2].result.drive.meanTorque, torque,
                chopped[2].spectrum->levelA(), pulse[2].spectrum->levelA(), loop[2].spectrum->levelA(),
                yoke[2].spectrum->levelA(), score);
    std::fflush(stdout);
    return score;
}

// The speed series (demos 1 to 4: 3000, 2000, 1000 and 500 rpm) with the shared setting and demo
// 3's band: at how many grid points the sound does not swell at the stroke rate, how little of it
// lies on the phase frequency's harmonics, and how many strongest lines rest on a coincidence.
void scoreSpeeds(const CurrentSetting& setting, double band3)
{
    std::printf("%s band3 %.2f |", settingText(setting).c_str(), band3);
    int offRhythm = 0, lines = 0;
    double leastShare = 1.0;
    for (double speed : {3000.0, 2000.0, 1000.0, 500.0}) {
        const Grid grid = overGrid(currentDemo(speed, setting, band3));
        int off = 0;
        Span share;
        for (std::size_t g = 0; g < grid.size(); ++g) {
            const double strokeRate = 12.0 * speed * kVariations[g].speedScale / 60.0;
            off += std::abs(envelopeRate(grid[g]) - strokeRate) > 0.01 * strokeRate ? 1 : 0;
            share.add(grid[g].spectrum->shareOnHarmonics(strokeRate / 3.0));
        }
        offRhythm += off;
        lines += coincidences(grid);
        leastShare = std::min(leastShare, share.low);
        std::printf(" %.0f rpm: off rhythm %d, on harmonics %s, coincidences %d |", speed, off, spanText(share).c_str(),
                    coincidences(grid));
    }
    std::printf(" SPEED %s\n", offRhythm == 0 && lines == 0 && leastShare > 0.9 ? "holds" : "fails");
    std::fflush(stdout);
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
        std::string perPoint;  // the chopping frequency at each grid point, in the grid's order
        for (const Measured& m : grid(demo))
            perPoint += " " + std::to_string(std::lround(choppingFrequency(m.result)));
        const SpectralLine line = grid(demo)[2].spectrum->strongestLines(1).front();
        std::printf("demo %d: dB(A) %s (%.1f), chopping %s Hz (%s), strongest %.0f Hz %.0f %%, torque %.3f, "
                    "coincidences %d\n",
                    demo, spanText(level).c_str(), grid(demo)[2].spectrum->levelA(), spanText(chopping).c_str(),
                    perPoint.c_str() + 1, line.frequency, 100.0 * line.share, grid(demo)[2].result.drive.meanTorque,
                    coincidences(grid(demo)));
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
    // Every combination of the current control's settings that the options list.
    std::vector<CurrentSetting> settings;
    for (double reference : values("reference", {3.0}))
        for (double on : values("on", {8.0}))
            for (double off : values("off", {28.0}))
                for (double hard : values("hard", {0.0}))
                    settings.push_back({reference, on, off, hard != 0.0});
    if (family == "band") {
        for (const CurrentSetting& s : settings)
            scoreBands(s, values("band3", {0.5}), values("verbose", {0.0}).front() != 0.0);
        return 0;
    }
    if (family == "speed") {
        for (const CurrentSetting& s : settings)
            for (double band : values("band3", {0.5}))
                scoreSpeeds(s, band);
        return 0;
    }
    if (family == "catalogue") {
        describeCatalogue();
        return 0;
    }
    if (family == "pwm") {
        for (const CurrentSetting& s : settings)
            for (double soft : values("soft", {0.0}))
                for (double pwmOn : values("pwm-on", {s.on}))
                    for (double pwmOff : values("pwm-off", {s.off}))
                        scorePwm(s, values("band3", {0.5}).front(), soft != 0.0, pwmOn, pwmOff);
        return 0;
    }
    if (family == "pulse") {
        for (const CurrentSetting& s : settings)
            for (double pulseOn : values("pulse-on", {3.0}))
                for (double pulseOff : values("pulse-off", {28.0}))
                    for (double share : values("loop", {1.0}))
                        scorePulse(s, values("band3", {0.5}).front(), pulseOn, pulseOff, share);
        return 0;
    }
    std::fputs("unknown family\n", stderr);
    return 2;
}
