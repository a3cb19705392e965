// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Loading the eleven demo data sets when the main window first shows.
#include "app/application.h"
#include "demo/startup_loading.h"
#include "support/find_control.h"
#include "support/modal_catcher.h"
#include "support/silent_sound_service.h"
#include "ui/init.h"
#include "ui/lyd1.h"

#include "data/errors.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

using tessary::testing::control;

namespace {

// A folder of demo files to load from; the process works in it while the fixture lives.
class DemoFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        previous_ = QDir::currentPath();
        QDir::setCurrent(folder_.path());
    }
    void TearDown() override { QDir::setCurrent(previous_); }

    // Data set N gets time N and the values N*10 + row in its first column, the rest of its header's
    // rectangle 0.
    static void writeDataFile(int n, const QByteArray& header = "1 2 1 4")
    {
        QFile file(QStringLiteral("demo%1.mat").arg(n));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QByteArray text = header + "\r\n";
        for (int row = 1; row <= 4; ++row)
            text += QByteArray::number(n * 10 + row) + " ";
        text += "\r\n1e-3 2 3 4\r\n";
        file.write(text);
    }

    tessary::DemoDataSets dataSets;
    std::vector<int> progressSteps;
    void load()
    {
        tessary::loadDemoDataSets(dataSets, [this](int demoNumber) { progressSteps.push_back(demoNumber); });
    }

private:
    QTemporaryDir folder_;
    QString previous_;
};

bool holdsOnlyZeros(const TMatrix& m)
{
    for (int c = 1; c <= m.ColCount(); ++c)
        for (int r = 1; r <= m.RowCount(); ++r)
            if (m.GetElement(r, c) != 0.0)
                return false;
    return true;
}

}  // namespace

TEST_F(DemoFolder, AllElevenFilesLoadWithTheProgressSteppingThroughThem)
{
    for (int n = 1; n <= 11; ++n)
        writeDataFile(n);
    load();
    EXPECT_EQ(progressSteps, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    for (int n = 1; n <= 11; ++n) {
        SCOPED_TRACE(n);
        ASSERT_NE(dataSets[n - 1], nullptr);
        EXPECT_EQ(dataSets[n - 1]->RowCount(), 4);
        EXPECT_EQ(dataSets[n - 1]->ColCount(), 8192);
        EXPECT_EQ(dataSets[n - 1]->GetElement(1, 1), n * 10 + 1);
        EXPECT_EQ(dataSets[n - 1]->GetElement(4, 1), n * 10 + 4);
        EXPECT_EQ(dataSets[n - 1]->GetElement(1, 2), 1e-3);
    }
}

TEST_F(DemoFolder, MissingFilesAreSilentAndLeaveZeros)
{
    for (int n = 1; n <= 11; ++n)
        if (n != 5)
            writeDataFile(n);
    writeDataFile(7, "1 8193 1 4");  // does not fit: as good as missing
    load();
    EXPECT_TRUE(holdsOnlyZeros(*dataSets[4]));
    EXPECT_TRUE(holdsOnlyZeros(*dataSets[6]));
    EXPECT_EQ(dataSets[5]->GetElement(1, 1), 61);
    EXPECT_EQ(dataSets[10]->GetElement(1, 1), 111);
}

TEST_F(DemoFolder, NoFilesAtAllGiveElevenZeroDataSets)
{
    load();
    for (const auto& dataSet : dataSets) {
        ASSERT_NE(dataSet, nullptr);
        EXPECT_TRUE(holdsOnlyZeros(*dataSet));
    }
}

TEST_F(DemoFolder, AnErrorStopsTheLoadingAndTheLaterDataSetsStayZero)
{
    for (int n = 1; n <= 11; ++n)
        writeDataFile(n, n == 3 ? "1.0 2 1 4" : "1 2 1 4");
    EXPECT_THROW(load(), tessary::InOutError);
    EXPECT_EQ(dataSets[0]->GetElement(1, 1), 11);
    EXPECT_EQ(dataSets[1]->GetElement(1, 1), 21);
    for (int n = 3; n <= 11; ++n) {
        ASSERT_NE(dataSets[n - 1], nullptr);
        EXPECT_TRUE(holdsOnlyZeros(*dataSets[n - 1])) << n;
    }
    EXPECT_EQ(progressSteps.back(), 3);
}

// The first showing of the main window runs the loading with the program's progress window up; a
// failure reaches the error box only once that window is hidden again.
TEST_F(DemoFolder, TheProgressWindowFollowsTheLoadingAndIsGoneBeforeTheErrorBox)
{
    for (int n = 1; n <= 11; ++n)
        writeDataFile(n, n == 3 ? "1.0 2 1 4" : "1 2 1 4");
    tessary::testing::SilentSoundService service;
    tessary::Application program(service);
    TFDEMOSOUND& window = program.mainWindow();
    TInitialize* found = nullptr;
    for (QWidget* topLevel : QApplication::topLevelWidgets())
        if (auto* initialize = qobject_cast<TInitialize*>(topLevel))
            found = initialize;
    ASSERT_NE(found, nullptr);
    TInitialize& progress = *found;
    auto* bar = control<QProgressBar>(progress, "ProgressBar1");
    EXPECT_EQ(bar->maximum(), 11);
    std::vector<int> barPositions;
    QObject::connect(bar, &QProgressBar::valueChanged, [&](int value) { barPositions.push_back(value); });

    tessary::testing::ModalCatcher catcher;
    window.show();
    ASSERT_EQ(catcher.boxes().size(), 1);
    EXPECT_EQ(catcher.boxes()[0].text, "Invalid numeric input.");
    EXPECT_FALSE(catcher.boxes()[0].otherVisibleWindows.contains("TInitialize"));
    EXPECT_FALSE(progress.isVisible());
    EXPECT_TRUE(window.isVisible()) << "shown after the box";
    EXPECT_EQ(barPositions, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(window.dataSets()[1]->GetElement(1, 1), 21);
    window.hide();
}

// The loading holds the user-interface thread, so each step must paint the bar before it returns;
// once is enough. The last step repeats a position, as a bar that shows no change would not paint
// itself.
TEST(ProgressWindow, EachStepPaintsTheBarOnceBeforeItReturns)
{
    TInitialize progress;
    progress.showNow();
    for (int position : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 11}) {
        SCOPED_TRACE(position);
        const int paintedBefore = progress.barPaints();
        progress.stepTo(position);
        EXPECT_EQ(progress.barPaints(), paintedBefore + 1);
        EXPECT_EQ(control<QProgressBar>(progress, "ProgressBar1")->value(), position);
    }
    progress.hide();
}
