// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The spectrum step: the spectrum and its psychoacoustic figures computed off the user-interface thread, only the latest request handed on,
// and the data set kept alive for the worker after the caller has let it go.
#include "data/matrix.h"
#include "demo/spectrum_step.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// One 20 ms period of 8192 samples holding a sine of `frequency` at 1 Pa RMS.
std::shared_ptr<TMatrix> sine(double frequency)
{
    auto dataSet = std::make_shared<TMatrix>(2, 8192);
    for (int c = 0; c < 8192; ++c) {
        dataSet->SetElement(1, c + 1, c * 0.02 / 8192);
        dataSet->SetElement(2, c + 1, std::sqrt(2.0) * std::sin(2.0 * std::numbers::pi * frequency * c * 0.02 / 8192));
    }
    return dataSet;
}

TEST(SpectrumStep, HandsOnOnlyTheLatestRequestWithItsReport)
{
    tessary::SpectrumStep step;
    QSignalSpy computed(&step, &tessary::SpectrumStep::computed);
    auto first = sine(1000.0), second = sine(2000.0);
    step.compute(tessary::shownOf(first, {QStringLiteral("first")}));
    step.compute(tessary::shownOf(second, {QStringLiteral("second"), QStringLiteral("SPL(A) : 93.9 dB(A)")}));
    first.reset();
    second.reset();  // the worker keeps its own
    ASSERT_TRUE(computed.wait());
    // The first request was either never started or its result came first and was dropped.
    ASSERT_EQ(computed.count(), 1);
    const auto result = computed.front().front().value<tessary::ShownSpectrum>();
    EXPECT_EQ(result.shown.title(), "second");
    EXPECT_EQ(result.shown.level, "93.9");
    EXPECT_NEAR(result.spectrum.strongestLineA(20.0, 20000.0).frequency, 2000.0, 1e-9);
    // The psychoacoustic figures come with it: 94 dB at 2 kHz is loud, and its one line the tone.
    ASSERT_TRUE(result.figures);
    EXPECT_GT(result.figures->loudness.phon, 90.0);
    ASSERT_TRUE(result.figures->tone);
    EXPECT_EQ(result.figures->tone->frequency, 2000.0);
}

TEST(SpectrumStep, NoDataSetGivesAnEmptySpectrum)
{
    tessary::SpectrumStep step;
    QSignalSpy computed(&step, &tessary::SpectrumStep::computed);
    step.compute(tessary::shownOf(nullptr, QStringList{}));
    ASSERT_TRUE(computed.wait());
    EXPECT_TRUE(computed.front().front().value<tessary::ShownSpectrum>().spectrum.isEmpty());
    EXPECT_FALSE(computed.front().front().value<tessary::ShownSpectrum>().figures);
}

}  // namespace
