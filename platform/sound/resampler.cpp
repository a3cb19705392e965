// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "resampler.h"

#include <soxr.h>

#include <algorithm>
#include <cstdint>
#include <new>
#include <numeric>
#include <vector>

namespace tessary::sound {

namespace {

// Source frames the filter needs on each side of an output frame, with margin, when it does not
// shrink the band. Shrinking widens it in source frames by the ratio. High quality keeps the
// kernel well within this at the ratios measured (checked: four times the context changes no output).
constexpr std::int64_t kContextFrames = 1024;

// Runs soxr over `input` (interleaved frames), with silence before and after it, and keeps the
// `out.size()` output frames that follow the first `skip` ones; `skip` frames more follow them.
// The output is aligned with the input: output frame f lies at input position
// f * inputFrames / outputFrames. soxr is asked for all of its output: given less room it keeps
// the filter's delay back and the frames it leaves out are the last ones.
void convert(const std::vector<float>& input, std::int64_t inputFrames, std::int64_t outputFrames, int channels,
             std::int64_t skip, std::span<float> out)
{
    const auto stride = static_cast<std::size_t>(channels);
    std::vector<float> converted(2 * static_cast<std::size_t>(skip) * stride + out.size(), 0.0f);
    const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
    // Linear phase, so that the sound's timing is kept and a periodic sound's period stays whole.
    const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ | SOXR_LINEAR_PHASE, 0);
    // One thread: the request runs on the caller's thread, as the rest of its preparation does.
    const soxr_runtime_spec_t runtime = soxr_runtime_spec(1);
    std::size_t consumed = 0;
    std::size_t produced = 0;
    const soxr_error_t error =
        soxr_oneshot(static_cast<double>(inputFrames), static_cast<double>(outputFrames),
                     static_cast<unsigned>(channels), input.data(), input.size() / stride, &consumed, converted.data(),
                     converted.size() / stride, &produced, &io, &quality, &runtime);
    // soxr fails only for want of memory (the rates and channel count are valid by construction).
    if (error != nullptr)
        throw std::bad_alloc();
    // Whatever soxr has not produced stays silent; with the flush it produces every frame asked.
    std::copy_n(converted.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(skip) * stride), out.size(),
                out.begin());
}

}  // namespace

void resample(std::span<const float> source, int channels, std::span<float> out, bool periodic)
{
    const auto stride = static_cast<std::size_t>(channels);
    const auto sourceFrames = static_cast<std::int64_t>(source.size() / stride);
    const auto outFrames = static_cast<std::int64_t>(out.size() / stride);
    if (outFrames == 0)
        return;
    if (sourceFrames == 0) {
        std::fill(out.begin(), out.end(), 0.0f);
        return;
    }
    if (sourceFrames == outFrames) {
        std::copy_n(source.begin(), out.size(), out.begin());
        return;
    }
    if (!periodic) {
        convert({source.begin(), source.end()}, sourceFrames, outFrames, channels, 0, out);
        return;
    }

    // A periodic sound is converted with copies of its own ends around it, so the filter sees the
    // endless signal across the wrap-around. The context before it must hold a whole number of
    // output frames, so that one period of output can be cut out exactly: a multiple of
    // N / gcd(N, L) source frames, which is L / gcd(N, L) output frames.
    const std::int64_t common = std::gcd(sourceFrames, outFrames);
    const std::int64_t alignment = sourceFrames / common;
    const std::int64_t needed = kContextFrames * std::max<std::int64_t>(1, (sourceFrames + outFrames - 1) / outFrames);
    const std::int64_t context = (needed + alignment - 1) / alignment * alignment;
    const std::int64_t skip = context / alignment * (outFrames / common);

    std::vector<float> wrapped(static_cast<std::size_t>(sourceFrames + 2 * context) * stride);
    for (std::int64_t frame = 0; frame < sourceFrames + 2 * context; ++frame) {
        const std::int64_t from = ((frame - context) % sourceFrames + sourceFrames) % sourceFrames;
        std::copy_n(source.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(from) * stride), stride,
                    wrapped.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(frame) * stride));
    }
    convert(wrapped, sourceFrames, outFrames, channels, skip, out);
}

}  // namespace tessary::sound
