// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "resampler.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace tessary::sound {

namespace {

// Kernel half-width in zero crossings of the sinc. 16 with this window keeps the stop band near
// -80 dB and the transition band narrow enough for content up to about 18 kHz at 44.1 kHz.
constexpr int kZeroCrossings = 16;
constexpr double kKaiserBeta = 8.0;
// Cut-off as a share of the lower of the two Nyquist frequencies; the rest is transition band.
constexpr double kPassband = 0.95;
// Samples of the prototype kernel per zero crossing; the filter bank interpolates between them.
constexpr int kTableSteps = 512;
// Fractional positions between two source frames for which the bank holds weights; an output
// frame takes the nearest. The timing error of up to 1/4096 frame is noise near -63 dB for a
// 20 kHz tone at 44.1 kHz and below -75 dB under 5 kHz, where the sound's energy lies.
constexpr int kPhases = 2048;
// Taps are grouped in lanes that the compiler keeps in vector registers.
constexpr int kLanes = 8;

double besselI0(double x)
{
    double sum = 1.0;
    double term = 1.0;
    for (int k = 1; term > 1e-12 * sum; ++k) {
        const double factor = x / (2.0 * k);
        term *= factor * factor;
        sum += term;
    }
    return sum;
}

// The Kaiser-windowed sinc from its centre to its last zero crossing, computed once.
const std::vector<float>& prototypeKernel()
{
    static const std::vector<float> table = [] {
        std::vector<float> values(kZeroCrossings * kTableSteps + 2, 0.0f);
        const double windowScale = 1.0 / besselI0(kKaiserBeta);
        for (int i = 0; i <= kZeroCrossings * kTableSteps; ++i) {
            const double y = static_cast<double>(i) / kTableSteps;
            const double u = y / kZeroCrossings;
            const double window = besselI0(kKaiserBeta * std::sqrt(std::max(0.0, 1.0 - u * u))) * windowScale;
            const double sinc = i == 0 ? 1.0 : std::sin(std::numbers::pi * y) / (std::numbers::pi * y);
            values[static_cast<std::size_t>(i)] = static_cast<float>(sinc * window);
        }
        return values;
    }();
    return table;
}

double kernelAt(double zeroCrossings)
{
    const auto& table = prototypeKernel();
    const double position = std::abs(zeroCrossings) * kTableSteps;
    const auto index = static_cast<std::size_t>(position);
    if (index >= table.size() - 1)
        return 0.0;
    const double blend = position - static_cast<double>(index);
    return table[index] + blend * (table[index + 1] - table[index]);
}

struct FilterBank {
    int reach = 0;  // source frames on each side of an output frame that the kernel touches
    int taps = 0;   // source frames per row: 2 * reach, rounded up to whole lanes
    int channels = 0;
    std::vector<float> rows;

    std::size_t rowLength() const { return static_cast<std::size_t>(taps * channels); }
    const float* row(int phase) const { return &rows[static_cast<std::size_t>(phase) * rowLength()]; }
};

// Row p holds the weights of an output frame that lies p / kPhases of a frame after a source
// frame, for the `taps` source frames from (reach - 1) before that one on. Each weight is
// repeated for every channel, so that a row lines up with interleaved frames. Each row sums to
// one per channel, so that a constant signal passes unchanged.
FilterBank filterBank(double cutoff, int channels)
{
    FilterBank bank;
    bank.reach = static_cast<int>(std::ceil(kZeroCrossings / cutoff)) + 1;
    bank.taps = (2 * bank.reach + kLanes - 1) / kLanes * kLanes;
    bank.channels = channels;
    bank.rows.assign((kPhases + 1) * bank.rowLength(), 0.0f);
    std::vector<double> weights(static_cast<std::size_t>(2 * bank.reach));
    for (int phase = 0; phase <= kPhases; ++phase) {
        const double fraction = static_cast<double>(phase) / kPhases;
        double sum = 0.0;
        for (std::size_t k = 0; k < weights.size(); ++k) {
            weights[k] = kernelAt(cutoff * (fraction + bank.reach - 1 - static_cast<double>(k)));
            sum += weights[k];
        }
        float* row = &bank.rows[static_cast<std::size_t>(phase) * bank.rowLength()];
        for (std::size_t k = 0; k < weights.size(); ++k)
            for (int channel = 0; channel < channels; ++channel)
                row[k * static_cast<std::size_t>(channels) + static_cast<std::size_t>(channel)] = static_cast<float>(weights[k] / sum);
    }
    return bank;
}

// Weighted sums of `length` interleaved samples, one per channel. The lanes are independent
// sums, which the compiler keeps in vector registers; with 1 or 2 channels, lane j belongs to
// channel j % channels.
[[gnu::always_inline]] inline void weightedSumsBody(const float* weights, const float* samples, std::size_t length,
                                                    int channels, float* out)
{
    float lanes[kLanes] = {};
    for (std::size_t k = 0; k < length; k += kLanes)
        for (std::size_t j = 0; j < kLanes; ++j)
            lanes[j] += weights[k + j] * samples[k + j];
    if (channels == 1) {
        out[0] = ((lanes[0] + lanes[4]) + (lanes[1] + lanes[5])) + ((lanes[2] + lanes[6]) + (lanes[3] + lanes[7]));
    } else {
        out[0] = (lanes[0] + lanes[4]) + (lanes[2] + lanes[6]);
        out[1] = (lanes[1] + lanes[5]) + (lanes[3] + lanes[7]);
    }
}

using WeightedSums = void (*)(const float*, const float*, std::size_t, int, float*);

void weightedSums(const float* weights, const float* samples, std::size_t length, int channels, float* out)
{
    weightedSumsBody(weights, samples, length, channels, out);
}

// The weighted sums are nearly all of the conversion's work. On x86-64 they have a second build
// for AVX2, taken when the processor has it: about a third less time. Chosen by a plain test
// rather than an ifunc, whose resolver would run before the sanitizers' run-times are ready.
#if defined(__x86_64__) && defined(__GNUC__)
[[gnu::target("avx2")]] void weightedSumsAvx2(const float* weights, const float* samples, std::size_t length,
                                              int channels, float* out)
{
    weightedSumsBody(weights, samples, length, channels, out);
}

WeightedSums fastestWeightedSums()
{
    return __builtin_cpu_supports("avx2") ? weightedSumsAvx2 : weightedSums;
}
#else
WeightedSums fastestWeightedSums()
{
    return weightedSums;
}
#endif

}  // namespace

void resample(std::span<const float> source, int channels, std::span<float> out, bool periodic)
{
    const std::size_t stride = static_cast<std::size_t>(channels);
    const std::int64_t sourceFrames = static_cast<std::int64_t>(source.size() / stride);
    const std::int64_t outFrames = static_cast<std::int64_t>(out.size() / stride);
    if (outFrames == 0)
        return;
    if (sourceFrames == 0) {
        std::fill(out.begin(), out.end(), 0.0f);
        return;
    }
    if (sourceFrames == outFrames) {
        std::copy(source.begin(), source.begin() + static_cast<std::ptrdiff_t>(out.size()), out.begin());
        return;
    }

    // When shrinking, the cut-off moves down to the output's Nyquist frequency and the kernel
    // widens in source frames by the same factor.
    const double cutoff =
        kPassband * std::min(1.0, static_cast<double>(outFrames) / static_cast<double>(sourceFrames));
    const FilterBank bank = filterBank(cutoff, channels);
    const WeightedSums sums = fastestWeightedSums();
    // Near the ends the kernel reaches past the sound: those frames are gathered here, from the
    // other end for a periodic sound, as silence otherwise.
    std::vector<float> edge(bank.rowLength());
    auto gatherEdge = [&](std::int64_t first) {
        for (std::int64_t k = 0; k < bank.taps; ++k) {
            std::int64_t frame = first + k;
            if (periodic)
                frame = ((frame % sourceFrames) + sourceFrames) % sourceFrames;
            for (std::size_t channel = 0; channel < stride; ++channel) {
                const bool inside = frame >= 0 && frame < sourceFrames;
                edge[static_cast<std::size_t>(k) * stride + channel] =
                    inside ? source[static_cast<std::size_t>(frame) * stride + channel] : 0.0f;
            }
        }
        return edge.data();
    };

    // Output frame f sits at source position f * N / L, kept as a whole part and a remainder in
    // integers: the positions never drift, and a periodic sound's last frame leads exactly into
    // its first.
    const std::int64_t stepWhole = sourceFrames / outFrames;
    const std::int64_t stepRemainder = sourceFrames % outFrames;
    const double phaseScale = static_cast<double>(kPhases) / static_cast<double>(outFrames);
    std::int64_t whole = 0;
    std::int64_t remainder = 0;
    for (std::int64_t frame = 0; frame < outFrames; ++frame) {
        const int phase = static_cast<int>(static_cast<double>(remainder) * phaseScale + 0.5);
        const std::int64_t first = whole - (bank.reach - 1);
        const float* samples = first >= 0 && first + bank.taps <= sourceFrames
            ? &source[static_cast<std::size_t>(first) * stride]
            : gatherEdge(first);
        sums(bank.row(phase), samples, bank.rowLength(), channels, &out[static_cast<std::size_t>(frame) * stride]);

        whole += stepWhole;
        remainder += stepRemainder;
        if (remainder >= outFrames) {
            remainder -= outFrames;
            ++whole;
        }
    }
}

}  // namespace tessary::sound
