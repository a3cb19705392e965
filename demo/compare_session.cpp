// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "compare_session.h"

#include "sim/spectrum_analysis.h"

#include <algorithm>
#include <cmath>

namespace tessary {

double loopLevelA(const LoopedSound& sound)
{
    const std::vector<double> samples(sound.samples.begin(), sound.samples.end());
    return sim::PressureSpectrum(samples, 1.0 / sound.sampleRate).overallLevelA();
}

double chanceOfAtLeast(int correct, int trials)
{
    if (trials <= 0 || correct <= 0)
        return 1.0;
    // Summed in logarithms: 2^-n underflows long before n is large.
    double tail = 0.0;
    for (int k = std::min(correct, trials + 1); k <= trials; ++k)
        tail += std::exp(std::lgamma(trials + 1.0) - std::lgamma(k + 1.0) - std::lgamma(trials - k + 1.0)
                         - trials * std::log(2.0));
    return std::min(tail, 1.0);
}

CompareSession::CompareSession(ListeningSound& sound, std::uint32_t seed) : sound_(sound), random_(seed) {}

void CompareSession::setSource(Side side, std::shared_ptr<const ComparedSound> source)
{
    endBlind();
    sources_[index(side)] = std::move(source);
    levels_[index(side)] = sources_[index(side)] ? loopLevelA(*sources_[index(side)]->sound) : 0.0;
    if (heard_ == side)
        play(side);
    else if (matched_ && heard_)
        play(*heard_);  // its gain follows the new level on the other side
}

void CompareSession::setMatched(bool matched)
{
    matched_ = matched;
    if (heard_)
        play(*heard_);
}

double CompareSession::gainDb(Side side) const
{
    if (!matched_ || !ready())
        return 0.0;
    const Side other = side == Side::A ? Side::B : Side::A;
    return std::min(0.0, levels_[index(other)] - levels_[index(side)]);
}

void CompareSession::play(Side side)
{
    const ComparedSound* source = sources_[index(side)].get();
    if (!source)
        return;
    sound_.switchTo(source->sound, std::pow(10.0, gainDb(side) / 20.0));
    heard_ = side;
}

void CompareSession::hear(Side side)
{
    hearingX_ = false;
    play(side);
}

void CompareSession::toggle()
{
    hear(heard_ == Side::A ? Side::B : Side::A);
}

void CompareSession::startBlind(int trials)
{
    if (!ready() || trials < 1)
        return;
    score_ = {trials, 0, 0};
    x_ = std::bernoulli_distribution(0.5)(random_) ? Side::B : Side::A;
}

void CompareSession::hearX()
{
    if (!blind())
        return;
    play(x_);
    hearingX_ = true;
}

bool CompareSession::answer(Side side)
{
    if (!blind())
        return false;
    const bool right = side == x_;
    ++score_.answered;
    score_.correct += right ? 1 : 0;
    x_ = std::bernoulli_distribution(0.5)(random_) ? Side::B : Side::A;
    // The next X starts unheard: what plays now is this trial's.
    if (hearingX_)
        hearingX_ = false;
    return right;
}

void CompareSession::endBlind()
{
    score_ = {};
    hearingX_ = false;
}

}  // namespace tessary
