// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "compare_session.h"

#include "sim/demo_files.h"
#include "sim/psychoacoustics/loudness.h"

#include <algorithm>
#include <cmath>

namespace tessary {

namespace {

std::vector<psychoacoustics::PowerLine> loopLines(const LoopedSound& sound, double fullScale)
{
    std::vector<float> pascal(sound.samples.size());
    for (std::size_t i = 0; i < pascal.size(); ++i)
        pascal[i] = static_cast<float>(sound.samples[i] * fullScale);
    return psychoacoustics::powerSpectrum(pascal.data(), pascal.size(), sound.sampleRate);
}

}  // namespace

psychoacoustics::ThirdOctaveLevels loopBandLevels(const LoopedSound& sound, double fullScale)
{
    return psychoacoustics::thirdOctaveLevels(loopLines(sound, fullScale));
}

psychoacoustics::Figures loopFigures(const ComparedSound& compared)
{
    return psychoacoustics::figuresOf(loopLines(*compared.sound, compared.fullScale), compared.calibrated);
}

// A gain on the waveform shifts every band by the same number of decibels, so loudness at a new
// gain needs no new spectrum. Works on a copy; `levels` stays at 0 dB gain.
double loudnessAt(const psychoacoustics::ThirdOctaveLevels& levels, double gainDb)
{
    psychoacoustics::ThirdOctaveLevels played = levels;
    for (double& level : played)
        level += gainDb;
    return psychoacoustics::loudnessOfBands(played).sone;
}

// Only ever turns down: a sound already at or below the target gets 0 dB. The 120 dB interval
// takes 21 halvings to shrink below 1e-4 dB.
double gainToLoudness(const psychoacoustics::ThirdOctaveLevels& levels, double targetSone)
{
    // Loudness grows with the gain: halve the interval until it is far below what one hears.
    double quiet = -120.0, loud = 0.0;
    if (!(loudnessAt(levels, loud) > targetSone))
        return 0.0;
    while (loud - quiet > 1e-4) {
        const double middle = 0.5 * (quiet + loud);
        (loudnessAt(levels, middle) > targetSone ? loud : quiet) = middle;
    }
    return 0.5 * (quiet + loud);
}

// The chance that pure guessing, right half the time, gets at least `correct` of `trials`: 2 of 3
// gives (3 + 1) / 8 = 0.5. More correct than trials leaves the sum empty and gives 0.
double chanceOfAtLeast(int correct, int trials)
{
    if (trials <= 0 || correct <= 0)
        return 1.0;
    // Summed in logarithms: 2^-n underflows long before n is large.
    double tail = 0.0;
    for (int k = std::min(correct, trials + 1); k <= trials; ++k)
        tail += std::exp(std::lgamma(trials + 1.0) - std::lgamma(k + 1.0) - std::lgamma(trials - k + 1.0)
                         - trials * std::log(2.0));
    // Rounding in the exponentials can carry the sum slightly past 1.
    return std::min(tail, 1.0);
}

CompareSession::CompareSession(ListeningSound& sound, std::uint32_t seed) : sound_(sound), random_(seed) {}

void CompareSession::setSource(Side side, std::shared_ptr<const ComparedSound> source)
{
    endBlind();
    sources_[index(side)] = std::move(source);
    const ComparedSound* compared = sources_[index(side)].get();
    levels_[index(side)] =
        compared ? loopBandLevels(*compared->sound, compared->fullScale) : psychoacoustics::ThirdOctaveLevels{};
    figures_[index(side)] = compared ? std::optional(loopFigures(*compared)) : std::nullopt;
    match();
    if (heard_ == side)
        play(side);
    else if (matched_ && heard_)
        play(*heard_);  // its gain follows the new level on the other side
}

void CompareSession::setMatched(bool matched)
{
    matched_ = matched;
    match();
    if (heard_)
        play(*heard_);
}

// The louder side comes down to the quieter one, which stays at 0 dB: with 8 sone on A and 4 on B,
// only A gets a gain.
void CompareSession::match()
{
    gainsDb_[0] = gainsDb_[1] = 0.0;
    if (!matched_ || !ready())
        return;
    const double a = loudnessAt(levels_[0], 0.0), b = loudnessAt(levels_[1], 0.0);
    // A silent side has nothing to be matched to.
    if (!(a > 0.0) || !(b > 0.0))
        return;
    if (a > b)
        gainsDb_[0] = gainToLoudness(levels_[0], b);
    else
        gainsDb_[1] = gainToLoudness(levels_[1], a);
}

double CompareSession::gainDb(Side side) const
{
    return gainsDb_[index(side)];
}

double CompareSession::loudness(Side side) const
{
    return sources_[index(side)] ? loudnessAt(levels_[index(side)], gainDb(side)) : 0.0;
}

void CompareSession::play(Side side)
{
    const ComparedSound* source = sources_[index(side)].get();
    if (!source)
        return;
    // Decibels to an amplitude factor: -20 dB gives 0.1.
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
    // With nothing heard yet, this starts with A.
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
    // Judged before the next draw overwrites x_.
    const bool right = side == x_;
    ++score_.answered;
    score_.correct += right ? 1 : 0;
    // Each draw is independent, so X may stay on the same side; chanceOfAtLeast() counts on such
    // even odds.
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
