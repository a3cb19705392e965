// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Band solo in the spectrum window behind the real main window: the band from the report's
// "Listen for" line, from a drag along the frequency axis and from a 1/3-octave bar; Solo has the
// sound service band-pass what plays and the next demo too, and gives it back whole, also when the
// window closes.
#include "listening_folder.h"
#include "platform/chart/spectrum_chart_view.h"
#include "support/find_control.h"
#include "ui/spectrum.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using tessary::testing::control;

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

// The solo is the sound service's: on for what plays and for the next demo a command starts, and
// off again, each from a click on Solo; a new band while soloed goes to the service at once.
TEST_F(BandSolo, SoloHasTheServiceBandPassWhatPlaysAndTheNextDemoAndGivesItBackWhole)
{
    auto* solo = control<QAbstractButton>(*spectrum_, "Solo");
    EXPECT_FALSE(solo->isEnabled()) << "no band yet";
    spectrum_->chooseBand({891.0, 1122.0}, QStringLiteral("a test"));
    EXPECT_FALSE(service_.band) << "chosen, not soloed";
    service_.position = 0.25;
    const qsizetype requests = service_.requests.size();
    QTest::mouseClick(solo, Qt::LeftButton);
    ASSERT_TRUE(service_.band);
    EXPECT_EQ(service_.band->lowHz, 891.0);
    EXPECT_EQ(service_.band->highHz, 1122.0);
    EXPECT_EQ(service_.requests.size(), requests) << "the sound that plays goes on where it is";

    playDemo("Button6");
    EXPECT_EQ(lastImage().size(), tessary::testing::demoLoop(6).size()) << "demo 6 whole, as its command plays it";
    EXPECT_TRUE(service_.band) << "and soloed still";
    spectrum_->chooseBand({4000.0, 6000.0}, QStringLiteral("a test"));
    ASSERT_TRUE(service_.band);
    EXPECT_EQ(service_.band->lowHz, 4000.0);

    QTest::mouseClick(solo, Qt::LeftButton);
    EXPECT_FALSE(service_.band);
    EXPECT_TRUE(control<QLabel>(*spectrum_, "BandReadOut")->text().startsWith(QStringLiteral("Band:")));
}

// Whichever way the window goes, the solo goes with it: what plays next is whole. The band stays
// chosen, and Solo is off when the window opens again.
TEST_F(BandSolo, TheSoloEndsWhenTheWindowClosesOrIsHidden)
{
    auto* solo = control<QAbstractButton>(*spectrum_, "Solo");
    const struct {
        const char* name;
        std::function<void()> away;
    } ways[] = {
        {"its Close button",
         [&] { QTest::mouseClick(control<QAbstractButton>(*spectrum_, "CloseButton"), Qt::LeftButton); }},
        {"Esc",
         [&] {
             // The window's shortcut: the window must have the keyboard.
             spectrum_->activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(spectrum_));
             QTest::keyClick(spectrum_, Qt::Key_Escape);
         }},
        {"hidden", [&] { spectrum_->hide(); }},
    };
    for (const auto& [name, away] : ways) {
        SCOPED_TRACE(name);
        spectrum_->chooseBand({891.0, 1122.0}, QStringLiteral("a test"));
        QTest::mouseClick(solo, Qt::LeftButton);
        ASSERT_TRUE(service_.band);
        away();
        ASSERT_FALSE(spectrum_->isVisible());
        EXPECT_FALSE(service_.band);
        EXPECT_FALSE(solo->isChecked());

        control<QAction>(program_.window(), "Showspectrum1")->trigger();
        ASSERT_EQ(program_.window().findChild<TFspectrum*>(), spectrum_) << "the same window, shown again";
        EXPECT_EQ(spectrum_->band(), (tessary::FrequencyBand{891.0, 1122.0}));
        EXPECT_TRUE(control<QLabel>(*spectrum_, "BandReadOut")->text().startsWith(QStringLiteral("Band:")));
        EXPECT_FALSE(service_.band);
    }
}

// The form's controls, the solo row's included, each have a name a screen reader reads.
TEST_F(BandSolo, EveryControlOfTheSpectrumWindowHasAName)
{
    int controls = 0;
    for (QWidget* widget : spectrum_->findChildren<QWidget*>()) {
        if (!qobject_cast<QAbstractButton*>(widget) && !qobject_cast<QComboBox*>(widget))
            continue;
        ++controls;
        EXPECT_FALSE(QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name).isEmpty())
            << widget->objectName().toStdString();
    }
    EXPECT_GE(controls, 5) << "Solo, Listen for, Save picture, Copy data, Close";
    EXPECT_EQ(
        QAccessible::queryAccessibleInterface(control<QLabel>(*spectrum_, "BandReadOut"))->text(QAccessible::Name),
        QStringLiteral("Band"));
}

}  // namespace
