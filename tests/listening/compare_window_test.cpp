// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The Compare window behind the real main window: its switch plays the other sound from the
// place reached and the main window and the spectrum window show it as a demo; level matching;
// a blind test that gives nothing away; and what every lab window does.
#include "listening_folder.h"
#include "sim/wave_calibration.h"
#include "support/find_control.h"
#include "ui/compare.h"
#include "ui/spectrum.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

using tessary::testing::control;

namespace {

// Starts from the base fixture's running program with its main and spectrum windows, then opens
// the Compare window through its menu action. The tests press its controls and read the result
// from the WAV images the service was handed and from the text on show.
class CompareWindow : public tessary::testing::ListeningProgram {
protected:
    void SetUp() override
    {
        ListeningProgram::SetUp();
        // A fatal assertion in the base SetUp() only returns from that function, so it is checked
        // here before the program's windows are used.
        ASSERT_FALSE(HasFatalFailure());
        control<QAction>(program_.window(), "Compare1")->trigger();
        compare_ = program_.window().findChild<TFcompare*>();
        ASSERT_NE(compare_, nullptr);
        // Mouse and key events are sent to the window, so it has to be on screen before a test
        // begins.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(compare_));
    }

    // The report's first line names the demo on show; value(0) gives an empty string when there
    // are no lines.
    QString reportTitle() { return program_.reportLines().value(0); }
    template <class Control>
    Control* find(const char* name) const
    {
        return control<Control>(*compare_, name);
    }

    // Found as a child of the main window, which owns it; the fixture must not delete it.
    TFcompare* compare_ = nullptr;
};

TEST_F(CompareWindow, SpaceSwitchesAtThePlaceReachedAndTheMainAndSpectrumWindowsShowWhatIsHeard)
{
    // A and B start as demos 3 and 8.
    TFspectrum* spectrum = spectrum_;
    QSignalSpy drawn(spectrum, &TFspectrum::spectrumShown);
    QTest::mouseClick(find<QAbstractButton>("SwitchButton"), Qt::LeftButton);
    ASSERT_FALSE(service_.requests.isEmpty());
    const std::vector<float> demo3 = tessary::testing::demoLoop(3), demo8 = tessary::testing::demoLoop(8);
    std::vector<float> heard = lastImage();
    ASSERT_EQ(heard.size(), demo3.size());
    EXPECT_NEAR(heard[100], demo3[100], 1e-3) << "nothing played before: from the start";
    EXPECT_EQ(reportTitle(), QStringLiteral("Demo 3: two tones"));
    EXPECT_TRUE(find<QLabel>("HeardReadOut")->text().contains(QStringLiteral("Demo 3")));
    ASSERT_TRUE(drawn.count() > 0 || drawn.wait());

    service_.position = 0.5;  // half a second into demo 3
    QTest::keyClick(compare_, Qt::Key_Space);
    heard = lastImage();
    ASSERT_EQ(heard.size(), demo8.size());
    EXPECT_NEAR(heard[100], demo8[100], 1e-3) << "demo 8 whole";
    EXPECT_TRUE(service_.lastOptions().keepPosition) << "the service goes on at the frame heard";
    EXPECT_EQ(service_.lastOptions().repeat, tessary::sound::Repeat::Loop);
    EXPECT_EQ(reportTitle(), QStringLiteral("Demo 8: two tones"));
    EXPECT_EQ(control<QLabel>(program_.window(), "Panel2")->text().trimmed(), QStringLiteral("78.0"));
    ASSERT_TRUE(drawn.count() > 1 || drawn.wait());
    EXPECT_EQ(control<QLabel>(*spectrum, "DataSetTitle")->text(), QStringLiteral("Demo 8: two tones"));
}

TEST_F(CompareWindow, MatchedLoudnessTurnsTheLouderSoundDownAndShowsTheGains)
{
    QTest::mouseClick(find<QAbstractButton>("SwitchButton"), Qt::LeftButton);  // A: demo 3
    QTest::mouseClick(find<QAbstractButton>("SwitchButton"), Qt::LeftButton);  // B: demo 8, louder
    QTest::mouseClick(find<QAbstractButton>("MatchLoudness"), Qt::LeftButton);
    const tessary::CompareSession& session = compare_->session();
    EXPECT_EQ(session.gainDb(tessary::Side::A), 0.0);
    EXPECT_LT(session.gainDb(tessary::Side::B), 0.0);
    EXPECT_NEAR(session.loudness(tessary::Side::A), session.loudness(tessary::Side::B), 0.5);
    EXPECT_TRUE(
        find<QLabel>("GainsReadOut")->text().contains(QString::number(session.gainDb(tessary::Side::B), 'f', 1)));
    // What plays is demo 8 turned down by its gain: once it plays, without a new request.
    const double gain = std::pow(10.0, session.gainDb(tessary::Side::B) / 20.0);
    EXPECT_NEAR(service_.gain, gain, 1e-6);
    EXPECT_EQ(lastImage().size(), tessary::testing::demoLoop(8).size());
    service_.position = 0.1;
    const qsizetype requests = service_.requests.size();
    QTest::mouseClick(find<QAbstractButton>("MatchLoudness"), Qt::LeftButton);
    EXPECT_EQ(service_.gain, 1.0f);
    QTest::mouseClick(find<QAbstractButton>("MatchLoudness"), Qt::LeftButton);
    EXPECT_NEAR(service_.gain, gain, 1e-6);
    EXPECT_EQ(service_.requests.size(), requests);
}

TEST_F(CompareWindow, ABlindTestHidesXAndScoresTheAnswers)
{
    // Something is heard first, so the main window has a title that hearing X could wrongly
    // change.
    QTest::mouseClick(find<QAbstractButton>("SwitchButton"), Qt::LeftButton);
    find<QSpinBox>("BlindTrials")->setValue(3);
    QTest::mouseClick(find<QAbstractButton>("StartBlind"), Qt::LeftButton);
    for (int trial = 0; trial < 3; ++trial) {
        // What the last answer revealed stays on show.
        const QString shownBefore = reportTitle();
        QTest::mouseClick(find<QAbstractButton>("HearX"), Qt::LeftButton);
        EXPECT_EQ(find<QLabel>("HeardReadOut")->text(), QStringLiteral("Hearing X"));
        EXPECT_EQ(reportTitle(), shownBefore) << "the main window must not tell what X is";
        // X is demo 3 or demo 8: their loops differ in length.
        const bool xIsA = lastImage().size() == tessary::testing::demoLoop(3).size();
        QTest::mouseClick(find<QAbstractButton>(xIsA ? "AnswerA" : "AnswerB"), Qt::LeftButton);
    }
    // Three right out of three by guessing has a chance of 1 in 2^3, which is 12.5 %.
    EXPECT_EQ(find<QLabel>("BlindReadOut")->text(),
              QStringLiteral("3 of 3 right; the chance of as many or more by guessing: 12.5 %"));
    EXPECT_FALSE(find<QAbstractButton>("HearX")->isEnabled());
}

// Each source's figures show under it once read; a tone file that states no calibration gives
// relative figures, here and in the spectrum window, and one that states it absolute ones.
TEST_F(CompareWindow, EachSourceShowsItsFiguresRelativeWhereItsFileStatesNoCalibration)
{
    EXPECT_EQ(find<QLabel>("FiguresA")->text(), QStringLiteral("Figures once the sound is first heard"))
        << "opening the window reads no file";
    QTest::mouseClick(find<QAbstractButton>("SwitchButton"), Qt::LeftButton);  // reads demos 3 and 8
    for (const char* figures : {"FiguresA", "FiguresB"}) {
        const QString text = find<QLabel>(figures)->text();
        EXPECT_TRUE(text.startsWith(QStringLiteral("N ")) && text.contains(QStringLiteral(" sone (")))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral(" acum"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral(" at 1000 Hz"))) << "the strongest tone: " << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("relative"))) << "a demo's calibration is known";
    }

    const auto chooseTone = [this] {
        auto* box = find<QComboBox>("SourceB");
        box->setCurrentIndex(box->findText(QStringLiteral("TV (440 [Hz])")));
        emit box->activated(box->currentIndex());
    };
    chooseTone();  // the folder's tone file states nothing
    EXPECT_TRUE(
        find<QLabel>("FiguresB")->text().endsWith(QStringLiteral("(relative: the sound's calibration is unknown)")));
    QSignalSpy drawn(spectrum_, &TFspectrum::spectrumShown);
    QTest::mouseClick(find<QAbstractButton>("SwitchButton"), Qt::LeftButton);  // B: the tone
    ASSERT_TRUE(drawn.count() > 0 || drawn.wait());
    EXPECT_TRUE(control<QLabel>(*spectrum_, "PsychoacousticReadOut")->text().contains(QStringLiteral("relative")));

    const QByteArray plain = tessary::testing::waveOf(tessary::testing::demoLoop(4));
    program_.write(QStringLiteral("tv440.wav"),
                   QByteArray::fromStdString(tessary::sim::withCalibration(plain.toStdString(), {0.25, 70.0, 66.0})));
    drawn.clear();
    chooseTone();
    EXPECT_FALSE(find<QLabel>("FiguresB")->text().contains(QStringLiteral("relative")))
        << find<QLabel>("FiguresB")->text().toStdString();
    ASSERT_TRUE(drawn.count() > 0 || drawn.wait()) << "B is heard: its new sound is shown";
    EXPECT_FALSE(control<QLabel>(*spectrum_, "PsychoacousticReadOut")->text().contains(QStringLiteral("relative")));
}

TEST_F(CompareWindow, EveryControlHasANameAScreenReaderReadsAndEscCloses)
{
    // The search goes through all descendants, so a button, combo box or spin box added later is
    // checked too. Other widgets, such as labels, are skipped.
    for (QWidget* widget : compare_->findChildren<QWidget*>()) {
        if (!qobject_cast<QAbstractButton*>(widget) && !qobject_cast<QComboBox*>(widget)
            && !qobject_cast<QSpinBox*>(widget))
            continue;
        EXPECT_FALSE(QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name).isEmpty())
            << widget->objectName().toStdString();
    }
    QTest::keyClick(compare_, Qt::Key_Escape);
    // The window is still read after Esc, so closing has to hide it without deleting it at once.
    EXPECT_FALSE(compare_->isVisible());
}

}  // namespace
