#include "resampler.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace tessary::sound {

namespace {

// Kernel half-width in zero crossings of the sinc. 16 keeps the stop band near -80 dB with a
// transition band narrow enough for content up to about 18 kHz at 44.1 kHz.
constexpr int kZeroCrossings = 16;
constexpr double kKaiserBeta = 8.0;
// Cut-off as a share of the lower of the two Nyquist frequencies; the rest is transition band.
constexpr double kPassband = 0.95;
// Tabulated fractional positions between two source frames; weights in between are interpolated.
constexpr int kPhases = 256;

double besselI0(double x)
{
    double sum = 1.0;
    double term = 1.0;
    for (int k = 1; k < 50 && term > 1e-12 * sum; ++k) {
        const double factor = x / (2.0 * k);
        term *= factor * factor;
        sum += term;
    }
    return sum;
}

// Kaiser-windowed sinc at y zero crossings from its centre.
double windowedSinc(double y)
{
    if (std::abs(y) >= kZeroCrossings)
        return 0.0;
    const double u = y / kZeroCrossings;
    const double window = besselI0(kKaiserBeta * std::sqrt(1.0 - u * u)) / besselI0(kKaiserBeta);
    const double sinc = y == 0.0 ? 1.0 : std::sin(std::numbers::pi * y) / (std::numbers::pi * y);
    return sinc * window;
}

// Weights of `taps` consecutive source frames for kPhases + 1 fractional positions. Row p belongs
// to an output frame that lies p / kPhases of a frame after source frame (taps / 2 - 1); each row
// sums to one, so that a constant signal passes unchanged.
std::vector<float> kernelBank(int taps, double cutoff)
{
    std::vector<float> bank(static_cast<std::size_t>((kPhases + 1) * taps));
    for (int phase = 0; phase <= kPhases; ++phase) {
        const double fraction = static_cast<double>(phase) / kPhases;
        float* row = &bank[static_cast<std::size_t>(phase * taps)];
        double sum = 0.0;
        for (int k = 0; k < taps; ++k) {
            const double distance = fraction + taps / 2 - 1 - k;
            const double weight = windowedSinc(cutoff * distance);
            row[k] = static_cast<float>(weight);
            sum += weight;
        }
        for (int k = 0; k < taps; ++k)
            row[k] = static_cast<float>(row[k] / sum);
    }
    return bank;
}

void copyFrames(std::span<const float> source, std::span<float> out)
{
    std::copy(source.begin(), source.begin() + static_cast<std::ptrdiff_t>(out.size()), out.begin());
}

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
        copyFrames(source, out);
        return;
    }

    // When shrinking, the cut-off moves down to the output's Nyquist frequency and the kernel
    // widens in source frames by the same factor.
    const double cutoff = kPassband * std::min(1.0, static_cast<double>(outFrames) / static_cast<double>(sourceFrames));
    // One frame more on each side than the kernel's support, so that it is covered at every phase.
    const int taps = 2 * (static_cast<int>(std::ceil(kZeroCrossings / cutoff)) + 1);
    const std::vector<float> bank = kernelBank(taps, cutoff);
    std::vector<float> weights(static_cast<std::size_t>(taps));
    const float* samples = source.data();

    for (std::int64_t frame = 0; frame < outFrames; ++frame) {
        // Output frame `frame` sits at source position frame * N / L. Whole and fractional parts
        // come from integers, so the positions neither drift nor lose exactness over a long sound,
        // and a periodic sound's last frame leads exactly into its first.
        const std::int64_t scaled = frame * sourceFrames;
        const std::int64_t whole = scaled / outFrames;
        const double position = static_cast<double>(scaled % outFrames) / static_cast<double>(outFrames) * kPhases;
        const int phase = static_cast<int>(position);
        const float blend = static_cast<float>(position - phase);
        const float* row0 = &bank[static_cast<std::size_t>(phase * taps)];
        const float* row1 = row0 + taps;
        for (int k = 0; k < taps; ++k)
            weights[static_cast<std::size_t>(k)] = row0[k] + blend * (row1[k] - row0[k]);

        const std::int64_t first = whole - (taps / 2 - 1);
        float* target = &out[static_cast<std::size_t>(frame) * stride];
        for (std::size_t channel = 0; channel < stride; ++channel) {
            float sum = 0.0f;
            if (first >= 0 && first + taps <= sourceFrames) {
                const float* input = samples + static_cast<std::size_t>(first) * stride + channel;
                for (int k = 0; k < taps; ++k)
                    sum += weights[static_cast<std::size_t>(k)] * input[static_cast<std::size_t>(k) * stride];
            } else {
                for (int k = 0; k < taps; ++k) {
                    std::int64_t index = first + k;
                    if (periodic)
                        index = ((index % sourceFrames) + sourceFrames) % sourceFrames;
                    else if (index < 0 || index >= sourceFrames)
                        continue;
                    sum += weights[static_cast<std::size_t>(k)] * samples[static_cast<std::size_t>(index) * stride + channel];
                }
            }
            target[channel] = sum;
        }
    }
}

}  // namespace tessary::sound
