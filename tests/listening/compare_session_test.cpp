// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The ear test's session: which sound plays at which gain, the level matching, and the blind
// trials' scoring.
#include "demo/compare_session.h"
#include "fake_listening_sound.h"
#include "sim/demo_files.h"
#include "sim/psychoacoustics/loudness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using tessary::ComparedSound;
using tessary::CompareSession;
using tessary::LoopedSound;
using tessary::Side;
using tessary::testing::FakeListeningSound;

namespace {

// One second of a sine at 44.1 kHz, its amplitude a fraction of full scale. A whole number of
// hertz gives whole cycles, so the loop closes without a step: 200 Hz fills the 44100 samples with
// exactly 200 cycles. Each call builds a new LoopedSound, so the tests can tell sounds apart by
// their pointers.
std::shared_ptr<const ComparedSound> toneSound(const char* label, double frequency, double amplitude)
{
    auto sound = std::make_shared<LoopedSound>();
    sound->sampleRate = 44100.0;
    sound->samples.resize(44100);
    for (std::size_t i = 0; i < sound->samples.size(); ++i)
        sound->samples[i] = float(amplitude * std::sin(2.0 * std::numbers::pi * frequency * double(i) / 44100.0));
    return std::make_shared<const ComparedSound>(ComparedSound{label, sound, {}, nullptr});
}

// The session plays into a fake that keeps the sound and gain of each switch, so a test reads what
// the listener would hear from switches.back(). Every test gets a fresh fixture and starts with no
// switches recorded.
class CompareSessionTest : public ::testing::Test {
protected:
    // Member initialisers run before this body, so a and b are already built here although they
    // are declared last.
    CompareSessionTest()
    {
        session.setSource(Side::A, a);
        session.setSource(Side::B, b);
    }
    // Which side's sound the last switch played.
    Side lastPlayed() const { return sound.switches.back().sound == a->sound ? Side::A : Side::B; }

    // Declared before the session because the session is constructed with it; members are built in
    // declaration order.
    FakeListeningSound sound;
    CompareSession session{sound, 1234};
    // A loud low tone against a quiet 1 kHz one: the A-weighting counts in the match.
    std::shared_ptr<const ComparedSound> a = toneSound("low", 200.0, 0.5);
    std::shared_ptr<const ComparedSound> b = toneSound("mid", 1000.0, 0.05);
};

TEST_F(CompareSessionTest, TheSwitchAlternatesFromAAndASideReplacedWhileHeardPlaysAtOnce)
{
    session.toggle();
    session.toggle();
    session.toggle();
    // Exactly three: setting both sources in the constructor, before a side was heard, caused no
    // switch. Asserted because the lines below index the list.
    ASSERT_EQ(sound.switches.size(), 3u);
    EXPECT_EQ(sound.switches[0].sound, a->sound);
    EXPECT_EQ(sound.switches[1].sound, b->sound);
    EXPECT_EQ(sound.switches[2].sound, a->sound);
    EXPECT_EQ(session.heard(), Side::A);

    // A is the side heard after the third toggle, so its replacement has to reach the sound
    // without another toggle.
    const auto replacement = toneSound("other", 500.0, 0.1);
    session.setSource(Side::A, replacement);
    EXPECT_EQ(sound.switches.back().sound, replacement->sound);
    session.setSource(Side::B, toneSound("unheard", 700.0, 0.1));
    EXPECT_EQ(sound.switches.back().sound, replacement->sound) << "the side not heard is only held";
}

// The loudness of a loop played at a gain, measured on its samples as the listener gets them.
double heardLoudness(const LoopedSound& sound, double gain)
{
    // Loudness depends on absolute pressure, not on a share of full scale, so the samples become
    // pascals first. The gain is applied here too, because sones do not scale in proportion to
    // amplitude.
    std::vector<float> pascal;
    for (float sample : sound.samples)
        pascal.push_back(float(sample * gain * tessary::sim::kSoundFullScale));
    return tessary::psychoacoustics::loudness(pascal.data(), pascal.size(), sound.sampleRate).sone;
}

TEST_F(CompareSessionTest, MatchingTurnsTheLouderSideDownToTheQuieterOnesLoudness)
{
    struct Case {
        const char* name;
        std::shared_ptr<const ComparedSound> a, b;
    };
    const Case cases[] = {
        {"loud low tone, soft 1 kHz", toneSound("low", 200.0, 0.5), toneSound("mid", 1000.0, 0.05)},
        {"soft 3 kHz, loud 100 Hz", toneSound("high", 3000.0, 0.02), toneSound("bass", 100.0, 0.9)},
        {"equal", toneSound("one", 1000.0, 0.1), toneSound("same", 1000.0, 0.1)},
    };
    for (const Case& c : cases) {
        session.setSource(Side::A, c.a);
        session.setSource(Side::B, c.b);
        // The cases share one session, so matching left on by the previous case is switched off
        // before the next comparison.
        session.setMatched(false);
        const double unmatched = std::abs(heardLoudness(*c.a->sound, 1.0) - heardLoudness(*c.b->sound, 1.0));
        session.setMatched(true);
        // Gains are read from the recorded switches, so each side has to be heard once after
        // matching is on.
        session.hear(Side::A);
        const double gainA = sound.switches.back().gain;
        session.hear(Side::B);
        const double gainB = sound.switches.back().gain;
        EXPECT_TRUE(gainA == 1.0 || gainB == 1.0) << c.name << ": only the louder is turned down";
        EXPECT_LE(std::max(gainA, gainB), 1.0) << c.name;
        // The session reports decibels while the sound gets a factor: 0.5 corresponds to 20
        // log10(0.5), about -6.02 dB.
        EXPECT_NEAR(20.0 * std::log10(gainA), session.gainDb(Side::A), 1e-9) << c.name;
        EXPECT_NEAR(heardLoudness(*c.a->sound, gainA), heardLoudness(*c.b->sound, gainB), 0.5)
            << c.name << " (" << unmatched << " sone apart unmatched)";
    }
    session.setMatched(false);
    EXPECT_EQ(sound.switches.back().gain, 1.0) << "what plays loses its gain at once";
}

TEST(ChanceOfAtLeast, IsTheBinomialTailOfGuessing)
{
    struct Case {
        int correct, trials;
        double chance;
    };
    // The chance of k or more right out of n is the sum of C(n, i) for i from k to n, over 2^n.
    // For 7 of 10 that is (120 + 45 + 10 + 1) / 1024 = 176 / 1024; for 0 right it is the whole
    // sum, 1.
    const Case cases[] = {
        {10, 10, 1.0 / 1024.0},          {7, 10, 176.0 / 1024.0},    {0, 10, 1.0},
        {5, 10, 638.0 / 1024.0},         {12, 16, 2517.0 / 65536.0}, {1, 1, 0.5},
        {60, 100, 0.028443966820490395},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(tessary::chanceOfAtLeast(c.correct, c.trials), c.chance, 1e-12) << c.correct << " of " << c.trials;
}

TEST_F(CompareSessionTest, BlindTrialsAreScoredAgainstTheXThatPlayed)
{
    // How the listener answers trial i, knowing what X played.
    struct Case {
        const char* name;
        int trials;
        bool (*right)(int trial);
        int correct;
    };
    // In the last case trials 0, 3, 6 and 9 are answered wrong, which leaves 8 of 12 right.
    const Case cases[] = {
        {"always right", 10, [](int) { return true; }, 10},
        {"always wrong", 10, [](int) { return false; }, 0},
        {"right but for every third", 12, [](int trial) { return trial % 3 != 0; }, 8},
    };
    for (const Case& c : cases) {
        // The same session runs every case, so starting a test has to clear the previous score:
        // the second case expects 0 right after the first ended with 10.
        session.startBlind(c.trials);
        for (int trial = 0; trial < c.trials; ++trial) {
            ASSERT_TRUE(session.blind()) << c.name;
            session.hearX();
            ASSERT_TRUE(session.hearingX());
            // The session does not say what X is; the fake's last switch does, so this has to
            // follow hearX().
            const Side x = lastPlayed();
            const Side other = x == Side::A ? Side::B : Side::A;
            EXPECT_EQ(session.answer(c.right(trial) ? x : other), c.right(trial)) << c.name;
        }
        EXPECT_FALSE(session.blind()) << c.name;
        EXPECT_TRUE(session.score().finished()) << c.name;
        EXPECT_EQ(session.score().correct, c.correct) << c.name;
        EXPECT_DOUBLE_EQ(session.score().chance(), tessary::chanceOfAtLeast(c.correct, c.trials)) << c.name;
        EXPECT_FALSE(session.answer(Side::A)) << c.name << ": no answer counts after the last trial";
        EXPECT_EQ(session.score().answered, c.trials) << c.name;
    }
}

TEST_F(CompareSessionTest, XIsDrawnAnewForEachTrialAndEitherSideComesUp)
{
    // Answering moves on to the next trial, so a constant answer is enough here. A fair draw over
    // 40 trials gives 5 or fewer, or 35 or more, A's only about 1.4 times in a million.
    session.startBlind(40);
    int xIsA = 0;
    for (int trial = 0; trial < 40; ++trial) {
        session.hearX();
        xIsA += lastPlayed() == Side::A ? 1 : 0;
        session.answer(Side::A);
    }
    EXPECT_GT(xIsA, 5);
    EXPECT_LT(xIsA, 35);
}

TEST_F(CompareSessionTest, ReplacingASideEndsTheBlindTest)
{
    session.startBlind(5);
    session.hearX();
    session.answer(Side::A);
    session.setSource(Side::B, toneSound("new", 300.0, 0.1));
    EXPECT_FALSE(session.blind());
    // One answer had been counted; it belonged to the old pair of sounds, so it goes with the
    // test.
    EXPECT_EQ(session.score().answered, 0);
}

}  // namespace

namespace {

// Each side's figures come from its loop at its file's full scale, and are relative where the file
// states none: a 1 kHz tone of 0.25 Pa RMS (82 dB) is 82 phon, the same samples at half the
// full scale 6 dB less.
TEST(CompareSessionFigures, FollowEachSidesCalibration)
{
    const double amplitude = std::sqrt(2.0) / tessary::sim::kSoundFullScale / 4.0;  // 1/4 Pa RMS
    const auto demoLike = toneSound("calibrated", 1000.0, amplitude);
    auto halfScale = std::make_shared<ComparedSound>(*demoLike);
    halfScale->fullScale = tessary::sim::kSoundFullScale / 2.0;
    auto unstated = std::make_shared<ComparedSound>(*demoLike);
    unstated->calibrated = false;

    FakeListeningSound sound;
    CompareSession session{sound, 1};
    EXPECT_FALSE(session.figures(Side::A));
    session.setSource(Side::A, demoLike);
    ASSERT_TRUE(session.figures(Side::A));
    const double level = 20.0 * std::log10(0.25 / 20e-6);
    EXPECT_NEAR(session.figures(Side::A)->loudness.phon, level, 1.0);
    EXPECT_TRUE(session.figures(Side::A)->calibrated);
    ASSERT_TRUE(session.figures(Side::A)->tone);
    EXPECT_NEAR(session.figures(Side::A)->tone->frequency, 1000.0, 1.0);

    session.setSource(Side::B, halfScale);
    EXPECT_NEAR(session.figures(Side::B)->loudness.phon, level - 6.02, 1.0);
    EXPECT_NEAR(session.loudness(Side::B), session.figures(Side::B)->loudness.sone, 0.01)
        << "the figures and the match read the same loop";
    session.setSource(Side::B, unstated);
    EXPECT_FALSE(session.figures(Side::B)->calibrated);
    EXPECT_EQ(session.figures(Side::B)->loudness.sone, session.figures(Side::A)->loudness.sone);
}

}  // namespace
