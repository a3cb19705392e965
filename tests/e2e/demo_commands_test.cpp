// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The whole program behind its buttons: the real main window, real files in a working folder,
// and a sound service that records what it is asked to play.
#include "app/application.h"
#include "platform/chart/chart_view.h"
#include "recording_sound_service.h"
#include "support/find_control.h"
#include "support/modal_catcher.h"
#include "support/program_in_folder.h"
#include "demo/shown.h"
#include "ui/lyd1.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QtCharts/QAbstractAxis>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <gtest/gtest.h>

using tessary::sound::SND_ASYNC;
using tessary::sound::SND_FILENAME;
using tessary::sound::SND_LOOP;
using tessary::sound::SND_MEMORY;
using tessary::testing::control;
using tessary::testing::ModalCatcher;
using tessary::testing::RecordingSoundService;

namespace {

// What the window shows, to compare before and after a command.
struct Shown {
    QStringList report;
    QString level;
    QList<QList<QPointF>> traces;
    QStringList axisTitles;
    bool operator==(const Shown&) const = default;
};

class ProgramInFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(program_.entered());
        for (int n = 1; n <= 11; ++n) {
            // Data set n: 20 samples at 1 ms, pressure n, current 0.1 n, force 10 n.
            QByteArray mat = "1 20 1 4\r\n";
            for (int c = 1; c <= 20; ++c)
                mat += QByteArray::number(c * 1e-3) + " " + QByteArray::number(n) + " " + QByteArray::number(0.1 * n)
                       + " " + QByteArray::number(10 * n) + "\r\n";
            program_.write(QStringLiteral("demo%1.mat").arg(n), mat);
            program_.write(QStringLiteral("demo%1w.dat").arg(n),
                           "Demo " + QByteArray::number(n)
                               + "\r\nSound pressure level SPL(A):" + QByteArray::number(60 + n) + ".5 dB\r\nend\r\n");
            program_.write(QStringLiteral("demo%1.wav").arg(n), "RIFF-demo-" + QByteArray::number(n));
        }
        program_.start(service);
        window().showMaximized();
    }

    static void remove(const QString& name) { ASSERT_TRUE(QFile::remove(name)); }
    static void writeReport(int n, const QByteArray& bytes)
    {
        tessary::testing::ProgramInFolder::write(QStringLiteral("demo%1w.dat").arg(n), bytes);
    }

    TFDEMOSOUND& window() { return program_.window(); }
    void click(const QString& button) { program_.click(button); }

    Shown shown()
    {
        Shown s;
        s.report = program_.reportLines();
        s.level = control<QLabel>(window(), "Panel2")->text();
        const QChart* chart = control<TChartView>(window(), "Chart1")->chart();
        for (QAbstractSeries* series : chart->series())
            s.traces << static_cast<QLineSeries*>(series)->points();
        for (QAbstractAxis* axis : chart->axes())
            s.axisTitles << axis->titleText();
        return s;
    }
    const tessary::testing::SoundRequest& lastRequest() const { return service.requests.back(); }

    RecordingSoundService service;
    ModalCatcher catcher;

private:
    tessary::testing::ProgramInFolder program_;
};

constexpr unsigned DemoFlags = SND_ASYNC | SND_MEMORY | SND_LOOP;
constexpr unsigned ToneFlags = SND_ASYNC | SND_LOOP;

}  // namespace

TEST_F(ProgramInFolder, ADemoShowsItsReportLevelTracesAndLoopsItsSound)
{
    click("Button3");
    EXPECT_TRUE(catcher.boxes().isEmpty());
    const Shown s = shown();
    EXPECT_EQ(s.report, QStringList({"Demo 3", "Sound pressure level SPL(A):63.5 dB", "end"}));
    EXPECT_EQ(s.level, "63.5 ");
    ASSERT_EQ(s.traces.size(), 3);
    ASSERT_EQ(s.traces[0].size(), 819) << "every tenth of 8192 columns";
    EXPECT_EQ(s.traces[0][0], QPointF(10.0, 3.0));
    EXPECT_DOUBLE_EQ(s.traces[1][1].y(), 0.1 * 3 * 50);
    EXPECT_EQ(s.traces[2][1], QPointF(20.0, 30.0));
    EXPECT_EQ(s.traces[2][2], QPointF(0.0, 0.0)) << "columns the file left unfilled";
    ASSERT_EQ(service.requests.size(), 1);
    EXPECT_EQ(lastRequest().flags, DemoFlags);
    EXPECT_EQ(lastRequest().image, "RIFF-demo-3");
}

TEST_F(ProgramInFolder, AMissingReportFileChangesNothing)
{
    click("Button1");
    const Shown before = shown();
    remove("demo2w.dat");
    click("Button2");
    EXPECT_EQ(catcher.texts(), QStringList({"File not found."}));
    EXPECT_EQ(shown(), before);
    EXPECT_EQ(service.requests.size(), 1) << "the first demo's sound goes on";
}

TEST_F(ProgramInFolder, AMissingSoundFileShowsTheNewDemoAndKeepsTheOldSound)
{
    click("Button1");
    remove("demo4.wav");
    click("Button4");
    EXPECT_EQ(catcher.texts(), QStringList({"File not found."}));
    const Shown s = shown();
    EXPECT_EQ(s.report.first(), "Demo 4");
    EXPECT_EQ(s.level, "64.5 ");
    EXPECT_EQ(s.traces[0][0].y(), 4.0);
    ASSERT_EQ(service.requests.size(), 1);
    EXPECT_EQ(lastRequest().image, "RIFF-demo-1");
}

TEST_F(ProgramInFolder, TheToneEmptiesListAndChartButKeepsTitlesAndLevel)
{
    click("Button5");
    const Shown demo = shown();
    click("Button12");
    const Shown tone = shown();
    EXPECT_TRUE(tone.report.isEmpty());
    for (const auto& trace : tone.traces)
        EXPECT_TRUE(trace.isEmpty());
    EXPECT_EQ(tone.axisTitles, demo.axisTitles);
    EXPECT_TRUE(tone.axisTitles.contains("Sound pressure [Pa]"));
    EXPECT_EQ(tone.level, demo.level);
    EXPECT_EQ(lastRequest().flags, ToneFlags);
    EXPECT_EQ(lastRequest().name, "tv440.wav");

    click("Button6");
    EXPECT_EQ(lastRequest().flags, DemoFlags);
    EXPECT_EQ(lastRequest().image, "RIFF-demo-6");
    EXPECT_TRUE(catcher.boxes().isEmpty());
}

TEST_F(ProgramInFolder, StopWhileSilentShowsNothingAndChangesNothing)
{
    const Shown before = shown();
    click("BitBtn1");
    EXPECT_TRUE(catcher.boxes().isEmpty());
    EXPECT_EQ(shown(), before);
    ASSERT_EQ(service.requests.size(), 1);
    EXPECT_EQ(lastRequest().flags, SND_FILENAME);
}

TEST_F(ProgramInFolder, TheSameDemoTwiceShowsTheSameAndRestartsItsSound)
{
    click("Button11");
    const Shown first = shown();
    click("Button11");
    EXPECT_EQ(shown(), first);
    ASSERT_EQ(service.requests.size(), 2);
    EXPECT_EQ(service.requests[0].image, service.requests[1].image);
}

TEST_F(ProgramInFolder, EveryDemoButtonRunsItsOwnDemo)
{
    for (int n = 1; n <= 11; ++n) {
        click(QStringLiteral("Button%1").arg(n));
        EXPECT_EQ(control<TReportList>(window(), "ListBox1")->lines().line(0), QStringLiteral("Demo %1").arg(n));
        EXPECT_EQ(lastRequest().image, "RIFF-demo-" + QByteArray::number(n));
    }
    EXPECT_TRUE(catcher.boxes().isEmpty());
}

// Enter (either key) and Space run the button that has the focus; the window has no default
// button, so Esc and an Enter in the report list run nothing.
TEST_F(ProgramInFolder, EnterAndSpaceRunTheFocusedButtonOnly)
{
    struct Key {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const Key keys[] = {{"Return", Qt::Key_Return, Qt::NoModifier},
                        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
                        {"Space", Qt::Key_Space, Qt::NoModifier}};
    struct Target {
        const char* button;
        unsigned flags;  // of the request its command makes
    };
    const Target targets[] = {{"Button7", DemoFlags}, {"Button12", ToneFlags}, {"BitBtn1", SND_FILENAME}};

    QApplication::setActiveWindow(&window());
    for (const Key& key : keys) {
        for (const Target& target : targets) {
            SCOPED_TRACE(std::string(key.name) + " on " + target.button);
            auto* button = control<QPushButton>(window(), target.button);
            button->setFocus();
            const qsizetype before = service.requests.size();
            QTest::keyClick(button, key.key, key.modifiers);
            ASSERT_EQ(service.requests.size(), before + 1);
            EXPECT_EQ(lastRequest().flags, target.flags);
        }
    }

    const qsizetype before = service.requests.size();
    const Shown shownBefore = shown();
    control<QPushButton>(window(), "Button7")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    auto* reportList = control<TReportList>(window(), "ListBox1");
    reportList->setFocus();
    QTest::keyClick(reportList, Qt::Key_Return);
    QTest::keyClick(reportList, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(service.requests.size(), before);
    EXPECT_EQ(shown(), shownBefore);
    EXPECT_TRUE(catcher.boxes().isEmpty());
}

// The windows that follow the main window are told what the click put in the list: its first
// line, the level as the read-out counts its five characters (in the report's own code page) and
// the marker lines.
TEST_F(ProgramInFolder, TheFollowingWindowsAreToldWhatTheListShows)
{
    writeReport(4, "Demo 4: M\xfcller\r\nSPL(A):\xe4 72.4 dB\r\nStator modes [Hz] : 2:1634 4:6541\r\n");
    tessary::Shown told;
    QObject::connect(&window(), &TFDEMOSOUND::dataSetShown, &window(),
                     [&](const tessary::Shown& shown) { told = shown; });
    click("Button4");
    ASSERT_TRUE(catcher.boxes().isEmpty());
    EXPECT_EQ(told.title(), QString::fromUtf8("Demo 4: M\u00fcller"));
    EXPECT_EQ(told.reportLineCount, 3);
    EXPECT_EQ(told.level, control<QLabel>(window(), "Panel2")->text().trimmed());
    EXPECT_EQ(told.level, QString::fromUtf8("\u00e4 72."));
    EXPECT_EQ(told.markers.statorModes, (std::vector<tessary::sim::StatorModeMarker>{{2, 1634.0}, {4, 6541.0}}));
}
