// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The ear test's session: which sound plays at which gain, the level matching, and the blind
// trials' scoring.
#include "demo/compare_session.h"
#include "fake_listening_sound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using tessary::ComparedSound;
using tessary::CompareSession;
using tessary::LoopedSound;
using tessary::Side;
using tessary::testing::FakeListeningSound;

namespace {

std::shared_ptr<const ComparedSound> toneSound(const char* label, double frequency, double amplitude)
{
    auto sound = std::make_shared<LoopedSound>();
    sound->sampleRate = 44100.0;
    sound->samples.resize(44100);
    for (std::size_t i = 0; i < sound->samples.size(); ++i)
        sound->samples[i] = float(amplitude * std::sin(2.0 * std::numbers::pi * frequency * double(i) / 44100.0));
    return std::make_shared<const ComparedSound>(ComparedSound{label, sound, {}, nullptr});
}

class CompareSessionTest : public ::testing::Test {
protected:
    CompareSessionTest()
    {
        session.setSource(Side::A, a);
        session.setSource(Side::B, b);
    }
    // Which side's sound the last switch played.
    Side lastPlayed() const { return sound.switches.back().sound == a->sound ? Side::A : Side::B; }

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
    ASSERT_EQ(sound.switches.size(), 3u);
    EXPECT_EQ(sound.switches[0].sound, a->sound);
    EXPECT_EQ(sound.switches[1].sound, b->sound);
    EXPECT_EQ(sound.switches[2].sound, a->sound);
    EXPECT_EQ(session.heard(), Side::A);

    const auto replacement = toneSound("other", 500.0, 0.1);
    session.setSource(Side::A, replacement);
    EXPECT_EQ(sound.switches.back().sound, replacement->sound);
    session.setSource(Side::B, toneSound("unheard", 700.0, 0.1));
    EXPECT_EQ(sound.switches.back().sound, replacement->sound) << "the side not heard is only held";
}

TEST_F(CompareSessionTest, MatchingTurnsTheLouderSideDownToTheQuieterOnesAWeightedLevel)
{
    EXPECT_EQ(session.gainDb(Side::A), 0.0);
    session.toggle();  // A
    session.setMatched(true);
    EXPECT_EQ(session.gainDb(Side::B), 0.0);
    EXPECT_LT(session.gainDb(Side::A), -5.0);
    EXPECT_NEAR(session.levelA(Side::A) + session.gainDb(Side::A), session.levelA(Side::B) + session.gainDb(Side::B),
                0.01);
    // What plays takes its gain at once.
    EXPECT_NEAR(20.0 * std::log10(sound.switches.back().gain), session.gainDb(Side::A), 1e-9);
    session.toggle();
    EXPECT_EQ(sound.switches.back().gain, 1.0);
    session.setMatched(false);
    EXPECT_EQ(sound.switches.back().gain, 1.0);
    EXPECT_EQ(session.gainDb(Side::A), 0.0);
}

TEST(ChanceOfAtLeast, IsTheBinomialTailOfGuessing)
{
    struct Case {
        int correct, trials;
        double chance;
    };
    const Case cases[] = {
        {10, 10, 1.0 / 1024.0}, {7, 10, 176.0 / 1024.0}, {0, 10, 1.0},   {5, 10, 638.0 / 1024.0},
        {12, 16, 2517.0 / 65536.0}, {1, 1, 0.5},         {60, 100, 0.028443966820490395},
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
    const Case cases[] = {
        {"always right", 10, [](int) { return true; }, 10},
        {"always wrong", 10, [](int) { return false; }, 0},
        {"right but for every third", 12, [](int trial) { return trial % 3 != 0; }, 8},
    };
    for (const Case& c : cases) {
        session.startBlind(c.trials);
        for (int trial = 0; trial < c.trials; ++trial) {
            ASSERT_TRUE(session.blind()) << c.name;
            session.hearX();
            ASSERT_TRUE(session.hearingX());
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
    EXPECT_EQ(session.score().answered, 0);
}

}  // namespace
