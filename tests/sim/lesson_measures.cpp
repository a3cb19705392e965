// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "lesson_measures.h"

#include "sim/fft.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <string>

namespace tessary::sim {

// Computes a demo under a variation of stator and speed and keeps the result together with its
// spectrum, band levels and vibration envelope, so that the other functions can reduce them to
// single figures. Some read one run, for its chopping rate, envelope rate or resonance, and others
// compare two runs band by band. Each call builds its own model, so one variation cannot leak into
// the next.
Measured measure(const DemoDefinition& demo, const Variation& variation, const MachineParameters& machine)
{
    StatorGeometry stator;
    stator.frequencyScale = variation.frequencyScale;
    DemoModel model(machine, stator);
    model.setSpeedScale(variation.speedScale);
    Measured m;
    m.result = model.compute(demo);
    const DemoResult& r = m.result;
    m.spectrum = std::make_unique<DemoSpectrum>(r.sound.pressure, r.drive.sampleInterval);
    m.thirds = PressureSpectrum(r.sound.pressure, r.drive.sampleInterval).bandLevelsA();
    m.envelope = azimuthAveragedSquare(r.drive.modeVelocity, r.drive.quadratureVelocity, r.drive.sampleInterval,
                                       statorRadiators(r.stator, r.modes));
    return m;
}

double choppingFrequency(const DemoResult& r)
{
    const std::vector<double>& i = r.drive.current;
    const double floor = 0.5 * r.point.control.currentReference;
    std::vector<double> spacings;
    long last = -1;
    for (std::size_t k = 1; k + 1 < i.size(); ++k) {
        // Strict on the left and loose on the right, so a flat top counts once: in 9, 10, 10, 9
        // only the first 10 is a peak.
        if (!(i[k] > i[k - 1] && i[k] >= i[k + 1] && i[k] > floor))
            continue;
        // Drops the gap between separate current pulses. Peaks at 200, 260 and 5000 give the
        // spacing 60 but not 4740, yet 5000 still becomes the next starting point.
        if (last >= 0 && i[static_cast<std::size_t>(last) + 1] > floor && static_cast<long>(k) - last < 1000)
            spacings.push_back(static_cast<double>(static_cast<long>(k) - last));
        last = static_cast<long>(k);
    }
    if (spacings.empty())
        return 0.0;
    // The median keeps a few odd spacings from shifting the rate, as a mean would.
    std::nth_element(spacings.begin(), spacings.begin() + static_cast<long>(spacings.size() / 2), spacings.end());
    return 1.0 / (spacings[spacings.size() / 2] * r.drive.sampleInterval);
}

double envelopeRate(const Measured& m)
{
    std::vector<std::complex<double>> spectrum(m.envelope.begin(), m.envelope.end());
    forwardFft(spectrum);
    const double binWidth = 1.0 / (m.result.drive.sampleInterval * static_cast<double>(spectrum.size()));
    // Bin 0 is skipped because it holds the mean of the envelope, which would otherwise win.
    std::size_t best = 1;
    for (std::size_t k = 1; k < spectrum.size() / 2 && k * binWidth < 2000.0; ++k)
        if (std::norm(spectrum[k]) > std::norm(spectrum[best]))
            best = k;
    return static_cast<double>(best) * binWidth;
}

double matchedBandContrast(const Measured& a, const Measured& b)
{
    // Takes out the overall loudness difference first. With totals of 70 and 64 dB, a band at 60
    // in a counts as 54; against 50 in b the contrast is 4 dB.
    const double offset = a.spectrum->levelA() - b.spectrum->levelA();
    double strongest = -1e9;
    for (std::size_t k = 0; k < a.thirds.size(); ++k)
        strongest = std::max({strongest, a.thirds[k].levelA - offset, b.thirds[k].levelA});
    double contrast = 0.0;
    for (std::size_t k = 0; k < a.thirds.size(); ++k) {
        const double x = a.thirds[k].levelA - offset, y = b.thirds[k].levelA;
        // Bands more than 20 dB under the strongest are ignored, and an empty band at minus
        // infinity would make the contrast infinite.
        if (std::max(x, y) < strongest - 20.0 || !std::isfinite(x) || !std::isfinite(y))
            continue;
        contrast = std::max(contrast, std::abs(x - y));
    }
    return contrast;
}

Octave octaveOf(double frequency)
{
    double centre = 31.25;
    // 1500 Hz passes the 1000 Hz octave's upper edge of 1414, so it gets 1414 to 2828 Hz.
    // Frequencies beyond either end fall into the outermost octave.
    while (centre < 16000.0 && frequency >= centre * std::sqrt(2.0))
        centre *= 2.0;
    // Nominal octave centres are the powers of two times 1 kHz.
    return {centre / std::sqrt(2.0), centre * std::sqrt(2.0)};
}

double bandLead(const Measured& a, const Measured& b, double from, double to)
{
    return a.spectrum->bandLevelA(from, to) - b.spectrum->bandLevelA(from, to);
}

std::string coincidence(const Measured& m)
{
    const double line = m.spectrum->strongestLines(1).front().frequency;
    // Four strokes per revolution: 3000 rpm gives 200 Hz.
    const double phaseFrequency = 4.0 * m.result.point.speed / 60.0;
    const double harmonic = line / phaseFrequency;
    const bool onGrid = std::abs(harmonic - std::round(harmonic)) < 1e-6;
    for (const StatorMode& mode : m.result.modes) {
        if (mode.order == 0)
            continue;
        const double f = mode.naturalFrequency();
        // At 200 Hz, harmonic 12 lies at 2400 Hz and matches a mode at 2440 Hz, 1.6 % away.
        if (onGrid && std::lround(harmonic) % 3 == 0 && std::abs(line / f - 1.0) <= 0.03)
            return std::to_string(line) + " Hz, a cancelled stroke harmonic near mode " + std::to_string(mode.order);
        // The half-power band reaches damping ratio times frequency to each side: 50 Hz for 0.02
        // at 2500 Hz.
        if (!onGrid && std::abs(line - f) <= mode.dampingRatio() * f)
            return std::to_string(line) + " Hz, off the phase harmonics inside mode " + std::to_string(mode.order)
                   + "'s half-power band";
    }
    return {};
}

}  // namespace tessary::sim
