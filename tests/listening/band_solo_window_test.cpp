// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Band solo in the spectrum window behind the real main window: the band from the report's
// "Listen for" line, from a drag along the frequency axis and from a 1/3-octave bar; Solo has
// the demo that plays band-passed, the next demo too, and gives it back whole.
#include "campbell/positioned_sound_service.h"
#include "listening_folder.h"
#include "platform/chart/spectrum_chart_view.h"
#include "support/find_control.h"
#include "ui/spectrum.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using tessary::testing::control;
using tessary::testing::kHighTone;
using tessary::testing::kLowTone;
using tessary::testing::toneAmplitude;

namespace {

class BandSolo : public tessary::testing::ListeningProgram {
protected:
    void SetUp() override
    {
        ListeningProgram::SetUp();
        if (!HasFatalFailure())
            playDemo("Button3");
    }

    void playDemo(const char* button)
    {
        QSignalSpy drawn(spectrum_, &TFspectrum::spectrumShown);
        program_.click(QString::fromLatin1(button));
        ASSERT_TRUE(drawn.count() > 0 || drawn.wait());
    }
    TSpectrumChartView* chart() const { return control<TSpectrumChartView>(*spectrum_, "SpectrumChart"); }
    // Where a frequency and level are drawn, in the chart view's viewport.
    QPoint at(double frequency, double level) const
    {
        const QRectF plot = chart()->chart()->plotArea();
        const double from = std::log10(chart()->frequencyAxis()->min()),
                     to = std::log10(chart()->frequencyAxis()->max());
        const double min = chart()->levelAxis()->min(), max = chart()->levelAxis()->max();
        const QPointF inChart(plot.left() + (std::log10(frequency) - from) / (to - from) * plot.width(),
                              plot.bottom() - (level - min) / (max - min) * plot.height());
        return chart()->mapFromScene(chart()->chart()->mapToScene(inChart));
    }
    // Below the plot area, on the frequency labels.
    QPoint onAxis(double frequency) const { return at(frequency, chart()->levelAxis()->min()) + QPoint(0, 8); }
};

TEST_F(BandSolo, TheBandComesFromTheListenForLineADragOnTheFrequencyAxisOrAThirdOctaveBar)
{
    auto* listenFor = control<QComboBox>(*spectrum_, "ListenForBands");
    ASSERT_EQ(listenFor->count(), 2);
    EXPECT_EQ(listenFor->itemText(1), QStringLiteral("at 4 to 6 kHz"));
    listenFor->setCurrentIndex(1);
    emit listenFor->activated(1);
    EXPECT_EQ(spectrum_->band(), (tessary::FrequencyBand{4000.0, 6000.0}));
    EXPECT_EQ(chart()->shadedBand(), (std::pair{4000.0, 6000.0}));

    QTest::mousePress(chart()->viewport(), Qt::LeftButton, {}, onAxis(2000.0));
    QTest::mouseMove(chart()->viewport(), onAxis(1500.0));
    QTest::mouseRelease(chart()->viewport(), Qt::LeftButton, {}, onAxis(1000.0));
    ASSERT_TRUE(spectrum_->band());
    EXPECT_NEAR(spectrum_->band()->lower, 1000.0, 30.0);
    EXPECT_NEAR(spectrum_->band()->upper, 2000.0, 60.0);
    EXPECT_FALSE(chart()->hasFixedRanges()) << "a drag on the axis is no zoom";

    // The 1 kHz bar of the data set's 1 kHz sine, clicked low down.
    QTest::mouseClick(chart()->viewport(), Qt::LeftButton, {}, at(1000.0, chart()->levelAxis()->min() + 5.0));
    ASSERT_TRUE(spectrum_->band());
    EXPECT_NEAR(spectrum_->band()->lower, 891.3, 0.5);
    EXPECT_NEAR(spectrum_->band()->upper, 1122.0, 0.5);
    EXPECT_TRUE(control<QLabel>(*spectrum_, "BandReadOut")->text().contains(QStringLiteral("1000 Hz")));
}

TEST_F(BandSolo, SoloBandPassesWhatPlaysFromThePlaceReachedFollowsTheNextDemoAndGivesItBackWhole)
{
    auto* solo = control<QAbstractButton>(*spectrum_, "Solo");
    EXPECT_FALSE(solo->isEnabled()) << "no band yet";
    spectrum_->chooseBand({891.0, 1122.0}, QStringLiteral("a test"));
    service_.position = 0.25;
    QTest::mouseClick(solo, Qt::LeftButton);
    std::vector<float> heard = lastImage();
    const std::vector<float> demo3 = tessary::testing::demoLoop(3);
    ASSERT_EQ(heard.size(), demo3.size());
    EXPECT_NEAR(toneAmplitude(heard, kLowTone), 0.15, 2e-3);
    EXPECT_LT(toneAmplitude(heard, kHighTone), 0.2 * 0.01) << "40 dB down at least";
    // From the place reached: the low tone's phase goes on where it was.
    EXPECT_NEAR(heard[0], 0.15 * std::sin(2.0 * std::numbers::pi * kLowTone * 0.25), 2e-3);

    playDemo("Button6");
    EXPECT_NEAR(toneAmplitude(lastImage(), kLowTone), 0.3, 2e-3);
    EXPECT_LT(toneAmplitude(lastImage(), kHighTone), 0.2 * 0.01) << "the next demo is soloed too";

    QTest::mouseClick(solo, Qt::LeftButton);
    heard = lastImage();
    EXPECT_NEAR(toneAmplitude(heard, kHighTone), 0.2, 2e-3);
    EXPECT_NEAR(toneAmplitude(heard, kLowTone), 0.3, 2e-3);
}

}  // namespace
