// Loading the eleven demo data sets when the main window first shows.
#include "support/modal_catcher.h"
#include "ui/init.h"
#include "ui/startup_loading.h"

#include "data/errors.h"

#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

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

    TInitialize progress;
    tessary::DemoDataSets dataSets;
    std::vector<int> barPositions;
    void load()
    {
        QObject::connect(progress.ProgressBar1, &QProgressBar::valueChanged,
                         [this](int value) { barPositions.push_back(value); });
        tessary::loadDemoDataSets(progress, dataSets);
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

TEST_F(DemoFolder, AllElevenFilesLoadWithTheBarSteppingThroughThem)
{
    for (int n = 1; n <= 11; ++n)
        writeDataFile(n);
    tessary::testing::ModalCatcher catcher;
    load();
    EXPECT_TRUE(catcher.boxes().isEmpty());
    EXPECT_FALSE(progress.isVisible());
    EXPECT_EQ(barPositions, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(progress.ProgressBar1->maximum(), 11);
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
    tessary::testing::ModalCatcher catcher;
    load();
    EXPECT_TRUE(catcher.boxes().isEmpty());
    EXPECT_TRUE(holdsOnlyZeros(*dataSets[4]));
    EXPECT_TRUE(holdsOnlyZeros(*dataSets[6]));
    EXPECT_EQ(dataSets[5]->GetElement(1, 1), 61);
    EXPECT_EQ(dataSets[10]->GetElement(1, 1), 111);
}

TEST_F(DemoFolder, NoFilesAtAllGiveElevenZeroDataSets)
{
    tessary::testing::ModalCatcher catcher;
    load();
    EXPECT_TRUE(catcher.boxes().isEmpty());
    for (const auto& dataSet : dataSets) {
        ASSERT_NE(dataSet, nullptr);
        EXPECT_TRUE(holdsOnlyZeros(*dataSet));
    }
    EXPECT_FALSE(progress.isVisible());
}

TEST_F(DemoFolder, AnErrorStopsTheLoadingAndTheLaterDataSetsStayZero)
{
    for (int n = 1; n <= 11; ++n)
        writeDataFile(n, n == 3 ? "1.0 2 1 4" : "1 2 1 4");
    EXPECT_THROW(load(), tessary::InOutError);
    EXPECT_FALSE(progress.isVisible()) << "hidden before the error box comes up";
    EXPECT_EQ(dataSets[0]->GetElement(1, 1), 11);
    EXPECT_EQ(dataSets[1]->GetElement(1, 1), 21);
    for (int n = 3; n <= 11; ++n) {
        ASSERT_NE(dataSets[n - 1], nullptr);
        EXPECT_TRUE(holdsOnlyZeros(*dataSets[n - 1])) << n;
    }
    EXPECT_EQ(barPositions.back(), 3);
}
