// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "memory_source.h"

#include "data/errors.h"
#include "demo/report_list.h"
#include "demo/report_step.h"
#include "support/qt_print.h"
#include "ui/fixed_line_height.h"

#include <QAccessible>
#include <QFile>
#include <QLabel>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace tessary {
namespace {

using ::testing::Contains;
using ::testing::Pair;

constexpr int DesignedEmptyLines = 61;

// Notes which lines the list paints, and how many lines it held at that moment.
class PaintRecordingDelegate : public FixedLineHeightDelegate {
public:
    using FixedLineHeightDelegate::FixedLineHeightDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        painted.emplace_back(index.data().toString().toStdString(), index.model()->rowCount());
        FixedLineHeightDelegate::paint(painter, option, index);
    }

    mutable std::vector<std::pair<std::string, int>> painted;
};

// The report list and level read-out as the main window lays them out: a list of fixed-height
// lines holding its 61 empty design-time lines, and an empty plain-text panel.
class ReportStepTest : public ::testing::Test {
protected:
    ReportStepTest()
    {
        list.resize(745, 57);
        list.setUniformItemSizes(true);
        list.setItemDelegate(delegate);
        for (int i = 0; i < DesignedEmptyLines; ++i)
            list.lines().append({});
        list.lines().publish();
        readOut.setTextFormat(Qt::PlainText);
    }

    std::string write(const char* name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path.toStdString();
    }

    QStringList listed() const { return list.lines().lines(); }

    QTemporaryDir dir;
    TReportList list;
    PaintRecordingDelegate* delegate = new PaintRecordingDelegate(13, &list);
    QLabel readOut;
};

TEST_F(ReportStepTest, ListsTheReportAndShowsItsLevel)
{
    reportStep(write("demo1w.dat", "Demo 1\r\nn = 3000 rpm\r\nSPL(A): 85.31 dB\r\nend"), list, readOut);

    EXPECT_EQ(listed(), QStringList({"Demo 1", "n = 3000 rpm", "SPL(A): 85.31 dB", "end"}));
    EXPECT_EQ(readOut.text(), " 85.3");
    // What a screen reader announces for the read-out.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&readOut);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), " 85.3");
}

TEST_F(ReportStepTest, LastLevelLineWinsAndAReportWithoutOneKeepsTheReadOut)
{
    reportStep(write("two.dat", "SPL(A): 80.1\r\nSPL(A): 91.7\r\n"), list, readOut);
    EXPECT_EQ(readOut.text(), " 91.7");

    reportStep(write("none.dat", "no level here\r\n"), list, readOut);
    EXPECT_EQ(listed(), QStringList({"no level here"}));
    EXPECT_EQ(readOut.text(), " 91.7");

    reportStep(write("empty.dat", ""), list, readOut);
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_EQ(readOut.text(), " 91.7");
}

TEST_F(ReportStepTest, ShowsWindows1252Characters)
{
    reportStep(write("cp1252.dat", "p = 20 \xb5Pa \xb7 \x80\r\nSPL(A):\x80\xb5\xb7"), list, readOut);

    EXPECT_EQ(listed(), QStringList({u"p = 20 µPa · €"_qs, u"SPL(A):€µ·"_qs}));
    EXPECT_EQ(readOut.text(), u"€µ·"_qs);
}

// A report that cannot be opened fails before anything on screen changes; a folder, a FIFO or a
// device in its place cannot be opened.
TEST_F(ReportStepTest, AFileThatCannotBeOpenedChangesNothing)
{
    const std::string fifo = dir.filePath("fifo.dat").toStdString();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::pair<std::string, const char*> cases[] = {
        {dir.filePath("missing.dat").toStdString(), "File not found"},
        {dir.path().toStdString(), "File access denied"},
        {fifo, "File access denied"},
        {"/dev/zero", "File access denied"},
    };
    readOut.setText("77.0");
    for (const auto& [path, message] : cases) {
        SCOPED_TRACE(path);
        try {
            reportStep(path, list, readOut);
            FAIL() << "no error";
        } catch (const InOutError& error) {
            EXPECT_EQ(error.message(), message);
        }
        EXPECT_EQ(list.count(), DesignedEmptyLines);
        EXPECT_EQ(readOut.text(), "77.0");
    }
}

// A report is a page of text: a file beyond the limit is refused before anything changes, as one
// the program may not read. Its bytes are never read (the file here is all hole).
TEST_F(ReportStepTest, AFileBeyondTheLimitIsRefusedBeforeAnythingChanges)
{
    const std::string huge = write("huge.dat", "SPL(A): 99.9\r\n");  // the level is never shown
    std::filesystem::resize_file(huge, kMaxReportFileBytes + 1);
    readOut.setText("77.0");
    try {
        reportStep(huge, list, readOut);
        FAIL() << "no error";
    } catch (const InOutError& error) {
        EXPECT_EQ(error.message(), "File access denied");
    }
    EXPECT_EQ(list.count(), DesignedEmptyLines);
    EXPECT_EQ(readOut.text(), "77.0");
}

// A line of any length stays whole as the item's text, which a screen reader reads; the list draws
// only its start, elided at the list's edge, so that drawing it costs what a short line costs.
TEST_F(ReportStepTest, AVeryLongLineIsListedWholeAndDrawnElided)
{
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    const std::string longLine = "SPL(A): 88.8 " + std::string(1 << 20, 'x');
    reportStep(write("long.dat", QByteArray::fromStdString(longLine + "\r\nshort\r\n")), list, readOut);
    QCoreApplication::processEvents();

    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.lines().line(0).toStdString(), longLine);
    const QModelIndex first = list.lines().index(0);
    QAccessibleInterface* readList = QAccessible::queryAccessibleInterface(&list);
    ASSERT_NE(readList, nullptr);
    ASSERT_NE(readList->child(0), nullptr);
    EXPECT_EQ(readList->child(0)->text(QAccessible::Name).size(), qsizetype(longLine.size()))
        << "what a screen reader reads";
    const QString drawn = first.data(Qt::DisplayRole).toString();
    EXPECT_EQ(drawn.size(), qsizetype(ReportListModel::kShownCharacters + 1));
    EXPECT_TRUE(drawn.endsWith(QChar(0x2026)));
    EXPECT_LE(list.visualRect(first).width(), list.viewport()->width())
        << "elided at the list's edge, no sideways extent";
    EXPECT_EQ(readOut.text(), " 88.8");
}

TEST_F(ReportStepTest, ReadFailingPartWayKeepsWhatWasShown)
{
    testing::MemorySource report("first\r\nSPL(A): 85.3\r\nthird\r\nunfinis",
                                 {.largestRead = 5, .failAfterBytes = true});
    EXPECT_THROW(showReport(report, list, readOut), InOutError);
    EXPECT_EQ(listed(), QStringList({"first", "SPL(A): 85.3", "third"}));
    EXPECT_EQ(readOut.text(), " 85.3");
}

TEST_F(ReportStepTest, ClosesTheFileOnEveryPath)
{
    const auto openFiles = [] {
        return std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                             std::filesystem::directory_iterator{});
    };
    const std::string report = write("report.dat", "a\r\nb\r\n");
    const std::string unreadable = dir.path().toStdString();
    reportStep(report, list, readOut);  // whatever the toolkit opens once for good is open by now
    const auto before = openFiles();
    for (int i = 0; i < 3; ++i) {
        reportStep(report, list, readOut);
        EXPECT_THROW(reportStep(unreadable, list, readOut), InOutError);
    }
    EXPECT_EQ(openFiles(), before);
}

TEST_F(ReportStepTest, PaintsEachLineBeforeReadingTheNext)
{
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    delegate->painted.clear();

    reportStep(write("report.dat", "one\r\ntwo\r\nthree\r\n"), list, readOut);

    // Each line painted while it was still the last one in the list.
    EXPECT_THAT(delegate->painted, Contains(Pair("one", 1)));
    EXPECT_THAT(delegate->painted, Contains(Pair("two", 2)));
    EXPECT_THAT(delegate->painted, Contains(Pair("three", 3)));
}

// A line below the visible ones changes only the scroll bar: it grows as its slider shrinks, step
// by step while the report is read, and the step leaves it as the list's own layout, run
// afterwards, has it.
TEST_F(ReportStepTest, ALongReportPaintsTheVisibleLinesAndGrowsTheScrollBarAsItGoes)
{
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    delegate->painted.clear();
    QByteArray report;
    for (int i = 1; i <= 40; ++i)
        report += "line " + QByteArray::number(i) + "\r\n";
    QScrollBar* bar = list.verticalScrollBar();
    std::vector<int> maxima;
    QObject::connect(bar, &QScrollBar::rangeChanged, [&](int, int maximum) { maxima.push_back(maximum); });

    reportStep(write("report.dat", report), list, readOut);
    const int stepMaximum = bar->maximum();
    const int stepPageStep = bar->pageStep();
    QCoreApplication::processEvents();  // the layout Qt owes the list

    EXPECT_EQ(list.count(), 40);
    EXPECT_THAT(delegate->painted, Contains(Pair("line 1", 1)));
    EXPECT_THAT(delegate->painted, Contains(Pair("line 4", 4)));
    EXPECT_EQ(stepMaximum, bar->maximum());
    EXPECT_EQ(stepPageStep, bar->pageStep());
    ASSERT_GT(stepMaximum, 1);
    // From the first step to the last, growing all the way, in many steps rather than one jump.
    const auto first = std::find(maxima.begin(), maxima.end(), 1);
    ASSERT_NE(first, maxima.end());
    const std::vector<int> grown(first, std::find(first, maxima.end(), stepMaximum) + 1);
    EXPECT_EQ(grown.back(), stepMaximum);
    EXPECT_TRUE(std::adjacent_find(grown.begin(), grown.end(), std::greater_equal<>()) == grown.end());
    EXPECT_GE(grown.size(), std::size_t(10));
}

TEST_F(ReportStepTest, ClearReportListKeepsTheLevel)
{
    reportStep(write("report.dat", "SPL(A): 85.3\r\n"), list, readOut);
    clearReportList(list);
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(readOut.text(), " 85.3");
}

}  // namespace
}  // namespace tessary
