// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// An ear test of two sounds, A and B: one switch between them at the same place in the loop,
// optionally level-matched, and optionally blind (ABX): X is A or B, drawn at random for each
// trial, the listener says which, and after the trials the score comes with the chance of doing
// as well by guessing.
#pragma once

#include "demo/listening_sound.h"
#include "sim/demo_files.h"
#include "sim/psychoacoustics/figures.h"
#include "sim/psychoacoustics/power_spectrum.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>

class TMatrix;

namespace tessary {

enum class Side { A, B };

// A sound to compare, with what shows it as a demo is shown.
struct ComparedSound {
    std::string label;                         // names it in the window
    std::shared_ptr<const LoopedSound> sound;  // not null
    std::string report;                        // the report's bytes; empty for the reference tone
    std::shared_ptr<const TMatrix> dataSet;    // the data set its traces and spectrum are drawn from
    // The pressure (Pa) of a sample at full scale, and whether that is known: for the demos and
    // the explorer's results it is theirs; a file that does not state its calibration is taken at
    // the demos' full scale, and its figures are relative.
    double fullScale = sim::kSoundFullScale;
    bool calibrated = true;
};

// The 1/3-octave levels of a loop as it sounds, its samples at `fullScale` Pa (the level each
// band has at 1 m for the demos).
psychoacoustics::ThirdOctaveLevels loopBandLevels(const LoopedSound& sound, double fullScale = sim::kSoundFullScale);
// The psychoacoustic figures of a compared sound's loop as played at its file's level, marked
// relative when its calibration is unknown.
psychoacoustics::Figures loopFigures(const ComparedSound& compared);
// The loudness (sone) of a sound of those band levels played at `gainDb`.
double loudnessAt(const psychoacoustics::ThirdOctaveLevels& levels, double gainDb);
// The gain (dB, at most 0) that brings a sound of `levels` down to `targetSone`; 0 when it is not
// louder.
double gainToLoudness(const psychoacoustics::ThirdOctaveLevels& levels, double targetSone);

// The chance of `correct` or more right answers in `trials` by guessing (each right with
// probability 1/2): the one-sided binomial tail.
double chanceOfAtLeast(int correct, int trials);

struct BlindScore {
    int trials = 0;  // asked for
    int answered = 0;
    int correct = 0;
    bool finished() const { return trials > 0 && answered >= trials; }
    // Once finished: chanceOfAtLeast(correct, trials).
    double chance() const { return chanceOfAtLeast(correct, trials); }
};

// Runs on the user-interface thread.
class CompareSession {
public:
    explicit CompareSession(ListeningSound& sound, std::uint32_t seed = std::random_device{}());

    // Replaces a side's sound; a sound that plays from that side is replaced at once. Ends a
    // blind test under way: its answers were given for the sound replaced.
    void setSource(Side side, std::shared_ptr<const ComparedSound> source);
    const ComparedSound* source(Side side) const { return sources_[index(side)].get(); }
    bool ready() const { return sources_[0] && sources_[1]; }

    // Loudness matching: the louder side is turned down to the quieter one's loudness, so that no
    // sound is made louder than its file (nothing can clip). A change applies at once.
    void setMatched(bool matched);
    bool matched() const { return matched_; }
    // The gain a side plays at, in dB (0 unmatched).
    double gainDb(Side side) const;
    // A side's loudness at its gain, in sone.
    double loudness(Side side) const;
    // A side's psychoacoustic figures at its file's level (no gain); nothing without its sound.
    const std::optional<psychoacoustics::Figures>& figures(Side side) const { return figures_[index(side)]; }

    // Plays a side's sound; the other's place in the loop carries over. Nothing without that
    // side's sound. In a blind test, hearing A or B shows them as themselves.
    void hear(Side side);
    // Plays the other side than the one heard (A when nothing was).
    void toggle();
    // The side that plays; nothing before the first hear(). In a blind test while X plays, the
    // side X is.
    std::optional<Side> heard() const { return heard_; }
    bool hearingX() const { return hearingX_; }

    // Starts a blind test of `trials` trials (at least 1) with a new X; needs both sides.
    void startBlind(int trials);
    bool blind() const { return score_.trials > 0 && !score_.finished(); }
    void hearX();
    // The listener's answer for the current X: true when right. The next trial draws a new X.
    // Ignored outside a blind test.
    bool answer(Side side);
    const BlindScore& score() const { return score_; }
    void endBlind();

private:
    static std::size_t index(Side side) { return side == Side::A ? 0 : 1; }
    void play(Side side);
    void match();

    ListeningSound& sound_;
    std::mt19937 random_;
    std::shared_ptr<const ComparedSound> sources_[2];
    psychoacoustics::ThirdOctaveLevels levels_[2]{};
    std::optional<psychoacoustics::Figures> figures_[2];
    double gainsDb_[2] = {0.0, 0.0};  // while matched
    bool matched_ = false;
    std::optional<Side> heard_;
    bool hearingX_ = false;
    Side x_ = Side::A;
    BlindScore score_;
};

}  // namespace tessary
