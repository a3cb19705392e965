// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "band_pass.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace tessary::sound {

namespace {

// The Butterworth polynomial of order 8 splits into four second-order factors whose quality
// factors are 1 / (2 cos(theta_k)), theta_k = (2k - 1) pi / 16.
double butterworthQ(std::size_t section)
{
    const double theta = static_cast<double>(2 * section + 1) * std::numbers::pi / 16.0;
    return 1.0 / (2.0 * std::cos(theta));
}

enum class Edge { HighPass, LowPass };

}  // namespace

void BandPassFilter::tune(FrequencyBand band, std::uint32_t frameRate) noexcept
{
    sectionCount_ = 0;
    const double nyquist = frameRate / 2.0;
    const auto addEdge = [&](double hz, Edge edge) {
        if (!(hz > 0.0) || !(hz < nyquist))
            return;  // that side stays open (a NaN edge too)
        const double w0 = 2.0 * std::numbers::pi * hz / frameRate;
        const double cosW0 = std::cos(w0);
        for (std::size_t k = 0; k < kSectionsPerEdge; ++k) {
            const double alpha = std::sin(w0) / (2.0 * butterworthQ(k));
            const double a0 = 1.0 + alpha;
            const double side = edge == Edge::LowPass ? (1.0 - cosW0) / 2.0 : (1.0 + cosW0) / 2.0;
            const double middle = edge == Edge::LowPass ? 1.0 - cosW0 : -(1.0 + cosW0);
            sections_[sectionCount_++] = {side / a0, middle / a0, side / a0, -2.0 * cosW0 / a0, (1.0 - alpha) / a0};
        }
    };
    addEdge(band.lowHz, Edge::HighPass);
    addEdge(band.highHz, Edge::LowPass);
    clear();
}

void BandPassFilter::clear() noexcept
{
    states_ = {};
}

double BandPassFilter::run(const Section& section, SectionState& state, double x) noexcept
{
    const double y = section.b0 * x + state.z1;
    state.z1 = section.b1 * x - section.a1 * y + state.z2;
    state.z2 = section.b2 * x - section.a2 * y;
    return y;
}

void BandPassFilter::process(float& left, float& right) noexcept
{
    double l = left;
    double r = right;
    for (std::size_t i = 0; i < sectionCount_; ++i) {
        l = run(sections_[i], states_[0][i], l);
        r = run(sections_[i], states_[1][i], r);
    }
    left = static_cast<float>(l);
    right = static_cast<float>(r);
}

void BandSolo::set(std::optional<FrequencyBand> band, std::uint32_t frameRate) noexcept
{
    // A change in the middle of a fade fades on from the path that is heard more by now.
    if (faded_ >= fadeFrames_ / 2)
        from_ = std::move(to_);
    to_.reset();
    if (band) {
        to_.emplace();
        to_->tune(*band, frameRate);
    }
    fadeFrames_ = std::max<std::size_t>(1, frameRate / 100);
    faded_ = 0;
}

void BandSolo::clear() noexcept
{
    from_.reset();
    faded_ = fadeFrames_;
    if (to_)
        to_->clear();
}

void BandSolo::process(std::span<float> frames) noexcept
{
    if (!active())
        return;
    for (std::size_t i = 0; i + 1 < frames.size(); i += 2) {
        float toLeft = frames[i];
        float toRight = frames[i + 1];
        if (to_)
            to_->process(toLeft, toRight);
        if (faded_ < fadeFrames_) {
            float fromLeft = frames[i];
            float fromRight = frames[i + 1];
            if (from_)
                from_->process(fromLeft, fromRight);
            // A linear crossfade: each frame moves by at most 1 / fadeFrames_ of the gap between the paths.
            const float in = static_cast<float>(++faded_) / static_cast<float>(fadeFrames_);
            toLeft = in * toLeft + (1.0f - in) * fromLeft;
            toRight = in * toRight + (1.0f - in) * fromRight;
        }
        frames[i] = toLeft;
        frames[i + 1] = toRight;
    }
    if (faded_ >= fadeFrames_)
        from_.reset();  // the filter faded out rests
}

}  // namespace tessary::sound
