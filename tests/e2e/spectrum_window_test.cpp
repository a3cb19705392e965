// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The spectrum window behind the real main window: it follows the demo commands and the tone,
// keeps the spectrum before as the comparison, marks what the report names, and saves and copies
// what it shows. Data sets are sines of known frequency and level, so every line can be checked.
#include "app/application.h"
#include "data/matrix.h"
#include "platform/chart/chart_picture.h"
#include "platform/chart/chart_view.h"
#include "platform/chart/spectrum_chart_view.h"
#include "recording_sound_service.h"
#include "support/find_control.h"
#include "support/modal_catcher.h"
#include "support/program_in_folder.h"
#include "ui/lyd1.h"
#include "ui/spectrum.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QGraphicsItem>
#include <QGraphicsLayout>
#include <QGraphicsLineItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QAccessible>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

using tessary::testing::control;
using tessary::testing::ModalCatcher;
using tessary::testing::RecordingSoundService;

namespace {

// Demo n's data set: one 20 ms period of 8192 samples holding a sine of 1 kHz times n at 1 Pa
// divided by n (RMS); demo 3 has no data file, so its data set stays all zeros.
QByteArray sineDataFile(int n)
{
    QByteArray mat = "1 8192 1 4\r\n";
    for (int c = 0; c < 8192; ++c) {
        const double pressure = std::sqrt(2.0) / n * std::sin(2.0 * std::numbers::pi * 20 * n * c / 8192.0);
        mat += QByteArray::number(c * 0.02 / 8192, 'g', 17) + " " + QByteArray::number(pressure, 'g', 17) + " 0 0\r\n";
    }
    return mat;
}

const char* const kMarkedReport = "Demo 1: marked\r\n"
                                  "Phase frequency [Hz] : 200.0\r\n"
                                  "Stroke frequency [Hz] : 600.0\r\n"
                                  "Switching frequency [Hz] : 2500\r\n"
                                  "Stator modes [Hz] : 2:1000 4:6541\r\n"
                                  "SPL(A) at 1 m      :94.0 dB(A)\r\n";
const char* const kUnmarkedReport = "Demo 2: unmarked\r\n"
                                    "Stroke frequency [Hz] : fast\r\n"
                                    "SPL(A) at 1 m      :88.0 dB(A)\r\n";

class SpectrumWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(program_.entered());
        program_.writeDemos(11, [](int n) {
            return tessary::testing::ProgramInFolder::DemoFiles{n == 3 ? QByteArray() : sineDataFile(n),
                                                                n == 1   ? kMarkedReport
                                                                : n == 2 ? kUnmarkedReport
                                                                         : "Demo\r\n",
                                                                "RIFF-demo"};
        });
        program_.start(service_);
        window().show();
    }

    TFDEMOSOUND& window() { return program_.window(); }
    void click(const QString& button) { program_.click(button); }
    // A click whose command shows a data set, once the open spectrum window has drawn it.
    void clickAndWait(const QString& button, TFspectrum& spectrum)
    {
        QSignalSpy drawn(&spectrum, &TFspectrum::spectrumShown);
        click(button);
        ASSERT_TRUE(drawn.count() > 0 || drawn.wait()) << button.toStdString();
    }
    QString filePath(const QString& name) const { return program_.filePath(name); }
    // Opened after a command, it draws what that command showed: waitForDrawing says to wait for that.
    TFspectrum& openSpectrum(bool waitForDrawing = false)
    {
        control<QAction>(window(), "Showspectrum1")->trigger();
        auto* spectrum = window().findChild<TFspectrum*>();
        EXPECT_NE(spectrum, nullptr);
        EXPECT_TRUE(spectrum->isVisible());
        if (waitForDrawing) {
            EXPECT_TRUE(QSignalSpy(spectrum, &TFspectrum::spectrumShown).wait());
        }
        return *spectrum;
    }
    // The chart owns its series, outside the window's tree of children; a series it does not
    // hold now draws nothing.
    static QList<QPointF> points(const TFspectrum& spectrum, const char* name)
    {
        for (QAbstractSeries* series : chartView(spectrum)->chart()->series())
            if (series->objectName() == name)
                return static_cast<QLineSeries*>(series)->points();
        return {};
    }
    static TSpectrumChartView* chartView(const TFspectrum& spectrum)
    {
        return control<TSpectrumChartView>(spectrum, "SpectrumChart");
    }
    static QStringList legendEntries(const TFspectrum& spectrum)
    {
        QStringList entries;
        for (QLegendMarker* marker : chartView(spectrum)->chart()->legend()->markers())
            entries << marker->label();
        return entries;
    }
    // What a screen reader reads as a control's name.
    static QString accessibleName(QWidget* widget)
    {
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
    }
    static QPointF strongest(const QList<QPointF>& points)
    {
        return *std::max_element(points.begin(), points.end(),
                                 [](const QPointF& a, const QPointF& b) { return a.y() < b.y(); });
    }
    // The frequencies a marker's vertical lines stand at.
    static QList<double> markedFrequencies(const TFspectrum& spectrum, const char* series)
    {
        return chartView(spectrum)->verticalLines(QString::fromLatin1(series));
    }

    RecordingSoundService service_;
    ModalCatcher catcher_;

private:
    tessary::testing::ProgramInFolder program_;
};

TEST_F(SpectrumWindow, FollowsEveryCommandAndKeepsTheSpectrumBeforeInGrey)
{
    TFspectrum& spectrum = openSpectrum();
    EXPECT_TRUE(points(spectrum, "SpectrumA").isEmpty()) << "nothing shown yet";

    clickAndWait("Button1", spectrum);
    QList<QPointF> demo1 = points(spectrum, "SpectrumA");
    EXPECT_EQ(strongest(demo1).x(), 1000.0);
    EXPECT_NEAR(strongest(demo1).y(), 93.98, 0.01);
    EXPECT_NEAR(strongest(points(spectrum, "SpectrumUnweighted")).y(), 93.98, 0.01);
    EXPECT_EQ(control<QLabel>(spectrum, "DataSetTitle")->text(), "Demo 1: marked");
    EXPECT_EQ(control<QLabel>(spectrum, "LevelReadOut")->text(), "From the spectrum: 94.0 dB(A)    Report: 94.0 dB(A)");
    // 1 Pa at 1 kHz: about 94 phon (its level, by the loudness level's definition), and a tone with
    // nothing around it.
    const QString figures = control<QLabel>(spectrum, "PsychoacousticReadOut")->text();
    EXPECT_TRUE(
        QRegularExpression("^N \\d+\\.\\d sone \\(9[3-5] phon\\)   S \\d\\.\\d\\d acum   PR \u221e dB, TNR \u221e dB "
                           "at 1000 Hz$")
            .match(figures)
            .hasMatch())
        << figures.toStdString();
    EXPECT_EQ(markedFrequencies(spectrum, "StatorModes"), QList<double>({1000.0, 6541.0}));
    EXPECT_EQ(markedFrequencies(spectrum, "StrokeFrequency"), QList<double>({600.0}));
    EXPECT_EQ(markedFrequencies(spectrum, "SwitchingFrequency"), QList<double>({2500.0}));
    EXPECT_EQ(markedFrequencies(spectrum, "PhaseHarmonics").mid(0, 3), QList<double>({200.0, 400.0, 600.0}));
    EXPECT_TRUE(points(spectrum, "SpectrumPrevious").isEmpty());
    EXPECT_EQ(legendEntries(spectrum), QStringList({"1/3 octaves (A)", "Phase harmonics", "Stroke frequency",
                                                    "Switching frequency", "Stator modes", "Unweighted", "A-weighted"}))
        << "no grey curve: no entry for it";

    clickAndWait("Button2", spectrum);
    EXPECT_EQ(strongest(points(spectrum, "SpectrumA")).x(), 2000.0);
    EXPECT_EQ(points(spectrum, "SpectrumPrevious"), demo1) << "demo 1 is now the comparison";
    for (const char* marker : {"PhaseHarmonics", "StrokeFrequency", "SwitchingFrequency", "StatorModes"})
        EXPECT_TRUE(markedFrequencies(spectrum, marker).isEmpty()) << marker << ": the report names none readable";
    EXPECT_EQ(legendEntries(spectrum), QStringList({"1/3 octaves (A)", "Before", "Unweighted", "A-weighted"}));

    // Stop changes nothing; the tone is its own line at 440 Hz, 62 dB.
    const QList<QPointF> demo2 = points(spectrum, "SpectrumUnweighted");
    QSignalSpy announced(&window(), &TFDEMOSOUND::dataSetShown);
    click("BitBtn1");
    EXPECT_EQ(announced.count(), 0);
    EXPECT_EQ(points(spectrum, "SpectrumUnweighted"), demo2);
    clickAndWait("Button12", spectrum);
    EXPECT_NEAR(strongest(points(spectrum, "SpectrumUnweighted")).x(), 440.0, 1e-9);
    EXPECT_NEAR(strongest(points(spectrum, "SpectrumUnweighted")).y(), 62.0, 0.01);
    EXPECT_EQ(control<QLabel>(spectrum, "DataSetTitle")->text(), "TV (440 [Hz])");
    // This folder holds no tone file that states its level: the figures are relative.
    const QString toneFigures = control<QLabel>(spectrum, "PsychoacousticReadOut")->text();
    EXPECT_TRUE(toneFigures.contains(" at 440 Hz")) << toneFigures.toStdString();
    EXPECT_TRUE(toneFigures.endsWith("(relative: the sound's calibration is unknown)")) << toneFigures.toStdString();
    EXPECT_TRUE(catcher_.boxes().isEmpty());
}

TEST_F(SpectrumWindow, ADataSetOfZerosShowsANoteNotAnErrorBox)
{
    TFspectrum& spectrum = openSpectrum();
    clickAndWait("Button2", spectrum);
    const QList<QPointF> demo2 = points(spectrum, "SpectrumA");
    clickAndWait("Button3", spectrum);
    EXPECT_TRUE(catcher_.boxes().isEmpty());
    EXPECT_TRUE(points(spectrum, "SpectrumA").isEmpty());
    EXPECT_TRUE(control<QLabel>(spectrum, "EmptyNote")->isVisible());
    EXPECT_FALSE(control<QLabel>(spectrum, "PsychoacousticReadOut")->isVisible()) << "no figures of silence";
    EXPECT_EQ(points(spectrum, "SpectrumPrevious"), demo2) << "the last spectrum stays the comparison";
    clickAndWait("Button1", spectrum);
    EXPECT_FALSE(control<QLabel>(spectrum, "EmptyNote")->isVisible());
    EXPECT_EQ(points(spectrum, "SpectrumPrevious"), demo2) << "an empty spectrum is no comparison";
}

// The spectrum follows the chart: a missing sound file fails the command after the traces are
// shown, so the spectrum moves too; a missing report fails it before anything changes.
TEST_F(SpectrumWindow, FollowsTheChartWhenACommandFailsHalfway)
{
    TFspectrum& spectrum = openSpectrum();
    clickAndWait("Button1", spectrum);
    ASSERT_TRUE(QFile::remove("demo2.wav"));
    clickAndWait("Button2", spectrum);
    ASSERT_EQ(catcher_.boxes().size(), 1);
    EXPECT_EQ(strongest(points(spectrum, "SpectrumA")).x(), 2000.0) << "demo 2's traces are shown";

    ASSERT_TRUE(QFile::remove("demo4w.dat"));
    QSignalSpy announced(&window(), &TFDEMOSOUND::dataSetShown);
    click("Button4");
    ASSERT_EQ(catcher_.boxes().size(), 2);
    EXPECT_EQ(announced.count(), 0) << "demo 4 showed nothing";
}

TEST_F(SpectrumWindow, OpenedAfterADemoShowsThatDemo)
{
    click("Button2");
    TFspectrum& spectrum = openSpectrum(true);
    EXPECT_EQ(strongest(points(spectrum, "SpectrumA")).x(), 2000.0);
}

TEST_F(SpectrumWindow, SavesPicturesAndCopiesTheSpectrumAsText)
{
    TFspectrum& spectrum = openSpectrum();
    clickAndWait("Button1", spectrum);

    const QString png = filePath("spectrum.png"), svg = filePath("spectrum.SVG");
    spectrum.savePicture(png);
    spectrum.savePicture(svg);
    const auto* chart = control<QWidget>(spectrum, "SpectrumChart");
    EXPECT_EQ(QImage(png).size(), chart->size() * chart->devicePixelRatio());
    QFile drawing(svg);
    ASSERT_TRUE(drawing.open(QIODevice::ReadOnly));
    const QByteArray svgText = drawing.readAll();
    EXPECT_TRUE(svgText.contains("<svg")) << "an SVG drawing, whatever the case of its extension";
    EXPECT_THROW(spectrum.savePicture(filePath("no/such/folder/spectrum.png")), std::runtime_error);
    EXPECT_THROW(spectrum.savePicture(filePath("no/such/folder/spectrum.svg")), std::runtime_error);

    QTest::mouseClick(control<QPushButton>(spectrum, "CopyData"), Qt::LeftButton);
    const QStringList rows = QApplication::clipboard()->text().split('\n');
    EXPECT_EQ(rows[0], "Frequency [Hz]\tLevel [dB re 20 uPa]\tA-weighted level [dB(A) re 20 uPa]");
    EXPECT_EQ(rows[1], "1000.000\t93.98\t93.98") << "the sine's line, the only one above the noise";
    EXPECT_TRUE(rows.contains("1000\t93.98")) << "its 1/3-octave band";
    EXPECT_TRUE(rows.contains("Most prominent tone [Hz]\t1000.00"));
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(),
                            [](const QString& row) { return row.startsWith("Loudness N [sone]\t"); }));

    EXPECT_TRUE(rows[2].isEmpty()) << "the other bins of a pure sine hold rounding noise near -300 dB";
    clickAndWait("Button12", spectrum);
    QTest::mouseClick(control<QPushButton>(spectrum, "CopyData"), Qt::LeftButton);
    const QStringList tone = QApplication::clipboard()->text().split('\n');
    EXPECT_EQ(tone[1].section('\t', 0, 0), "440.000") << "the tone's line, and no noise below it";
    EXPECT_TRUE(tone[2].isEmpty());

    // A data set without sound: the box says so, and the clipboard keeps what it had.
    clickAndWait("Button3", spectrum);
    QTest::mouseClick(control<QPushButton>(spectrum, "CopyData"), Qt::LeftButton);
    ASSERT_EQ(catcher_.boxes().size(), 1);
    EXPECT_TRUE(catcher_.boxes()[0].text.startsWith("There is no spectrum to copy"))
        << catcher_.boxes()[0].text.toStdString();
    EXPECT_EQ(QApplication::clipboard()->text().split('\n'), tone);
}

TEST_F(SpectrumWindow, ASavedPictureCarriesTheWindowsHeader)
{
    TFspectrum& spectrum = openSpectrum();
    clickAndWait("Button1", spectrum);
    const QString title = chartView(spectrum)->chart()->title();
    const QString svg = filePath("header.svg");
    spectrum.savePicture(svg);
    QFile drawing(svg);
    ASSERT_TRUE(drawing.open(QIODevice::ReadOnly));
    const QByteArray text = drawing.readAll();
    EXPECT_TRUE(text.contains("Demo 1: marked"));
    EXPECT_TRUE(text.contains("Report: 94.0 dB(A)"));
    EXPECT_TRUE(text.contains("acum")) << "the figures are part of the header";
    EXPECT_EQ(chartView(spectrum)->chart()->title(), title) << "the window shows its header once";
}

TEST_F(SpectrumWindow, TheMainChartsRightClickOffersSavePicture)
{
    auto* chart = control<TChartView>(window(), "Chart1");
    QSignalSpy requests(chart, &TChartView::savePictureRequested);
    const QPoint inside = chart->viewport()->rect().center();
    QTest::mousePress(chart->viewport(), Qt::RightButton, {}, inside);
    QTest::mouseRelease(chart->viewport(), Qt::RightButton, {}, inside);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions()[0]->text(), "Save picture...");
    // The window answers with the file dialog, which the test cancels: nothing is saved.
    QString dialogTitle;
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            dialogTitle = dialog->windowTitle();
            dialog->reject();
        }
    });
    menu->actions()[0]->trigger();
    menu->close();
    EXPECT_EQ(requests.count(), 1);
    EXPECT_EQ(dialogTitle, "Save picture");
    EXPECT_TRUE(catcher_.boxes().isEmpty());

    // A right drag pans and opens nothing.
    QTest::mousePress(chart->viewport(), Qt::RightButton, {}, inside);
    QTest::mouseMove(chart->viewport(), inside + QPoint(40, 0));
    QTest::mouseRelease(chart->viewport(), Qt::RightButton, {}, inside + QPoint(40, 0));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(chart->hasFixedRanges());
}

// Where the pointer is over the plot, in the view's coordinates.
QPoint pointerAt(const TSpectrumChartView& view, double frequency, double level)
{
    const QPointF inChart = view.chart()->mapToPosition(QPointF(frequency, level));
    return view.mapFromScene(view.chart()->mapToScene(inChart));
}

void dragZoom(TSpectrumChartView& view, QPoint from, QPoint to)
{
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, from);
    QTest::mouseMove(view.viewport(), to);
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, to);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !view.isZoomAnimating(); }));
}

TEST_F(SpectrumWindow, ZoomedFrequenciesAreLabelledAndADemoKeepsTheZoom)
{
    TFspectrum& spectrum = openSpectrum();
    clickAndWait("Button1", spectrum);
    TSpectrumChartView& view = *chartView(spectrum);
    const double top = view.levelAxis()->max() - 1, bottom = view.levelAxis()->min() + 1;
    dragZoom(view, pointerAt(view, 1300, top), pointerAt(view, 1900, bottom));
    ASSERT_NEAR(view.frequencyAxis()->min(), 1300, 30);
    ASSERT_NEAR(view.frequencyAxis()->max(), 1900, 30);
    const QStringList labels = view.frequencyLabels();
    EXPECT_GE(labels.size(), 5) << labels.join(' ').toStdString();
    EXPECT_TRUE(labels.contains("1500")) << labels.join(' ').toStdString();

    // As the main chart: a zoom holds for the next demos, closed and reopened too, until restored.
    const double from = view.frequencyAxis()->min(), to = view.frequencyAxis()->max();
    clickAndWait("Button2", spectrum);
    QTest::keyClick(&spectrum, Qt::Key_Escape);
    EXPECT_FALSE(spectrum.isVisible());
    openSpectrum();
    clickAndWait("Button4", spectrum);
    EXPECT_EQ(view.frequencyAxis()->min(), from);
    EXPECT_EQ(view.frequencyAxis()->max(), to);
    dragZoom(view, pointerAt(view, 1800, bottom), pointerAt(view, 1400, top));
    EXPECT_DOUBLE_EQ(view.frequencyAxis()->min(), 20.0);
    EXPECT_EQ(view.frequencyLabels(), QStringList({"100", "1000", "10000"}));
}

// Lines at 50 Hz (far below the level axis), 200 Hz and 1 kHz, over one 20 ms period.
std::shared_ptr<TMatrix> threeLines()
{
    auto dataSet = std::make_shared<TMatrix>(2, 8192);
    for (int c = 0; c < 8192; ++c) {
        const double t = c * 0.02 / 8192, w = 2.0 * std::numbers::pi;
        dataSet->SetElement(1, c + 1, t);
        dataSet->SetElement(2, c + 1,
                            std::sqrt(2.0)
                                * (1e-5 * std::sin(w * 50 * t) + 0.1 * std::sin(w * 200 * t) + std::sin(w * 1000 * t)));
    }
    return dataSet;
}

TEST(SpectrumPointer, SnapsToTheNearestLineInViewAndMarksIt)
{
    TFspectrum spectrum;
    spectrum.show();
    QSignalSpy drawn(&spectrum, &TFspectrum::spectrumShown);
    spectrum.showDataSet(tessary::shownOf(threeLines(), {QStringLiteral("Three lines")}));
    ASSERT_TRUE(drawn.wait());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&spectrum));
    auto& view = *control<TSpectrumChartView>(spectrum, "SpectrumChart");
    view.chart()->layout()->activate();  // the new level axis's labels can move the plot area
    auto* readOut = control<QLabel>(spectrum, "PointerReadOut");
    const double level = (view.levelAxis()->min() + view.levelAxis()->max()) / 2;
    struct Case {
        double pointer, line;
    };
    for (const Case c : {Case{480, 1000}, Case{250, 200}, Case{55, 200}, Case{5000, 1000}}) {
        QTest::mouseMove(view.viewport(), pointerAt(view, c.pointer, level));
        EXPECT_TRUE(readOut->text().startsWith(QString::number(c.line, 'f', 1) + " Hz: "))
            << c.pointer << " Hz: " << readOut->text().toStdString();
        ASSERT_TRUE(view.mark().has_value()) << c.pointer;
        EXPECT_EQ(view.mark()->x(), c.line);
    }
    EXPECT_NEAR(view.mark()->y(), 94.0, 0.05) << "on the A-weighted line";
    // A screen reader hears the read-out's text as its name.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(readOut)->text(QAccessible::Name), readOut->text());
}

TEST_F(SpectrumWindow, AScreenReaderHearsTheHeaderAndADescriptionOfTheChart)
{
    TFspectrum& spectrum = openSpectrum();
    clickAndWait("Button1", spectrum);
    for (const char* label : {"DataSetTitle", "LevelReadOut", "PsychoacousticReadOut", "PointerReadOut"}) {
        auto* widget = control<QLabel>(spectrum, label);
        EXPECT_EQ(accessibleName(widget), widget->text()) << label;
        EXPECT_FALSE(widget->text().isEmpty()) << label;
    }
    const QString description = chartView(spectrum)->accessibleDescription();
    EXPECT_TRUE(description.contains("Demo 1: marked")) << description.toStdString();
    EXPECT_TRUE(description.contains("Strongest line 1000.0 Hz at 94.0 dB(A)")) << description.toStdString();
}

// The texts Qt Charts lays out in the chart's scene: legend entries and axis labels.
QStringList sceneTexts(const TSpectrumChartView& view)
{
    QStringList texts;
    for (QGraphicsItem* item : view.scene()->items())
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible())
            texts << text->toPlainText();
    return texts;
}

TEST_F(SpectrumWindow, TheChartReadsTheSameAtEverySize)
{
    TFspectrum& spectrum = openSpectrum();
    clickAndWait("Button1", spectrum);
    TSpectrumChartView& view = *chartView(spectrum);
    for (const QSize size : {QSize(480, 420), QSize(1800, 900)}) {
        spectrum.resize(size);
        view.chart()->layout()->activate();
        const QRectF plot = view.chart()->plotArea();
        int dashed = 0;
        for (QGraphicsItem* item : view.scene()->items())
            if (auto* line = dynamic_cast<QGraphicsLineItem*>(item); line && line->pen().style() == Qt::DashLine) {
                ++dashed;
                EXPECT_EQ(line->line().p1().y(), plot.bottom()) << "every dash pattern starts at the plot's bottom";
            }
        EXPECT_EQ(dashed, 4) << "stroke, switching and two modes";
        const QStringList texts = sceneTexts(view);
        EXPECT_TRUE(texts.contains("Switching frequency")) << size.width() << ": " << texts.join('|').toStdString();
        const double topTick = std::floor(view.levelAxis()->max() / 10) * 10;
        EXPECT_TRUE(texts.contains(QString::number(topTick))) << "the top level tick is labelled at " << size.width();
        EXPECT_FALSE(control<QLabel>(spectrum, "DataSetTitle")
                         ->geometry()
                         .intersects(control<QLabel>(spectrum, "LevelReadOut")->geometry()))
            << "the header's texts apart at " << size.width();
    }
}

TEST_F(SpectrumWindow, TheMainChartsPictureNamesTheDemo)
{
    click("Button1");
    auto* chart = control<TChartView>(window(), "Chart1");
    const QString title = chart->chart()->title();
    const QString svg = filePath("chart.svg");
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            for (const QString& filter : dialog->nameFilters())
                if (filter.contains("*.svg"))
                    dialog->selectNameFilter(filter);
            dialog->selectFile(svg);
            static_cast<QDialog*>(dialog)->accept();
        }
    });
    emit chart->savePictureRequested();
    QFile drawing(svg);
    ASSERT_TRUE(drawing.open(QIODevice::ReadOnly));
    EXPECT_TRUE(drawing.readAll().contains("Demo 1: marked"));
    EXPECT_EQ(chart->chart()->title(), title);
    EXPECT_TRUE(catcher_.boxes().isEmpty());
}

}  // namespace
