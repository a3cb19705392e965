// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "spectrum.h"

#include "ui_spectrum.h"

#include "platform/chart/chart_picture.h"
#include "sim/spectrum_markers.h"
#include "ui/lab_window.h"
#include "ui/shell/error_box.h"

#include <QApplication>
#include <QClipboard>
#include <QtCharts/QAreaSeries>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>

#include <algorithm>
#include <cmath>

using tessary::guarded;
using tessary::sim::PressureSpectrum;
using tessary::sim::SpectrumLine;

namespace {

// The audible range the chart spans.
constexpr double kLowestFrequency = 20.0;
constexpr double kHighestFrequency = 20000.0;
// How far the level axis reaches below the strongest level shown, and the room above it.
constexpr double kLevelSpan = 90.0;
constexpr double kHeadroom = 5.0;
// Harmonics of the phase frequency marked: past the fortieth they fill the high decades with a
// grey wash instead of lines one can tell apart.
constexpr int kMarkedHarmonics = 40;
// Marker lines run far past any level axis, so that they cross the plot area however it is
// zoomed or panned; the plot area clips them.
constexpr double kMarkerBottom = -1000.0, kMarkerTop = 1000.0;

// -inf (a bin that holds nothing) as a point the plot area clips instead of a coordinate Qt
// cannot map.
double drawable(double level)
{
    return std::isfinite(level) ? level : kMarkerBottom;
}

QString levelText(double level)
{
    return std::isfinite(level) ? QString::number(level, 'f', 2) : QString();
}

// Vertical lines at the frequencies inside the chart's span, as one series: up, down, across
// below the plot to the next.
QList<QPointF> verticalLines(const std::vector<double>& frequencies)
{
    QList<QPointF> points;
    for (double f : frequencies) {
        if (f < kLowestFrequency || f > kHighestFrequency)
            continue;
        points << QPointF(f, kMarkerBottom) << QPointF(f, kMarkerTop) << QPointF(f, kMarkerBottom);
    }
    return points;
}

QLineSeries* lineSeries(const QString& objectName, const QString& legendTitle, const QPen& pen)
{
    auto* series = new QLineSeries;
    series->setObjectName(objectName);
    series->setName(legendTitle);
    series->setPen(pen);
    return series;
}

}  // namespace

TFspectrum::TFspectrum(QWidget* parent) : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TFspectrum>())
{
    ui->setupUi(this);
    setWindowIcon(QIcon(QStringLiteral(":/art/gear.svg")));
    ui->EmptyNote->hide();
    buildSeries();
    connect(&step_, &tessary::SpectrumStep::computed, this, &TFspectrum::showSpectrum);
    connect(ui->SavePicture, &QPushButton::clicked, this, &TFspectrum::SavePictureClick);
    connect(ui->CopyData, &QPushButton::clicked, this, &TFspectrum::CopyDataClick);
    connect(ui->CloseButton, &QPushButton::clicked, this, &TFspectrum::CloseButtonClick);
    connect(ui->SpectrumChart, &TSpectrumChartView::savePictureRequested, this, &TFspectrum::SavePictureClick);
    connect(ui->SpectrumChart, &TSpectrumChartView::copyDataRequested, this, &TFspectrum::CopyDataClick);
    connect(ui->SpectrumChart, &TSpectrumChartView::pointedAt, this, &TFspectrum::showPointer);
    ui->SpectrumChart->setHomeRanges(kLowestFrequency, kHighestFrequency, 0.0, kLevelSpan);
    tessary::behaveAsLabWindow(*this, QStringLiteral("spectrum"));
}

TFspectrum::~TFspectrum() = default;

// Drawing order, back to front: the bands, the comparison, the markers, the unweighted and the
// A-weighted spectrum on top.
void TFspectrum::buildSeries()
{
    TSpectrumChartView* chart = ui->SpectrumChart;
    chart->chart()->setTitle(tr("Sound pressure spectrum at 1 m, one revolution"));
    chart->chart()->setTitleFont(QFont(QStringLiteral("Times New Roman"), 14));

    bandTops_ = new QLineSeries(this);
    bandFloor_ = new QLineSeries(this);
    auto* bands = new QAreaSeries(bandTops_, bandFloor_);
    bands->setObjectName(QStringLiteral("ThirdOctaveBands"));
    bands->setName(tr("1/3 octaves (A)"));
    bands->setBrush(QColor(173, 216, 230, 140));
    bands->setPen(QPen(QColor(100, 149, 237), 1));
    chart->addSeries(bands);

    comparison_ = lineSeries(QStringLiteral("SpectrumPrevious"), tr("Before"), QPen(QColor(160, 160, 160), 1));
    phaseHarmonics_ = lineSeries(QStringLiteral("PhaseHarmonics"), tr("Phase harmonics"),
                                 QPen(QColor(0, 150, 0), 1, Qt::DotLine));
    strokeFrequency_ = lineSeries(QStringLiteral("StrokeFrequency"), tr("Stroke frequency"),
                                  QPen(QColor(255, 140, 0), 2, Qt::DashLine));
    switchingFrequency_ = lineSeries(QStringLiteral("SwitchingFrequency"), tr("Switching frequency"),
                                     QPen(QColor(148, 0, 211), 2, Qt::DashLine));
    statorModes_ = lineSeries(QStringLiteral("StatorModes"), tr("Stator modes"), QPen(QColor(0, 0, 200), 2, Qt::DashLine));
    unweighted_ = lineSeries(QStringLiteral("SpectrumUnweighted"), tr("Unweighted"), QPen(QColor(0, 0, 0), 1));
    weighted_ = lineSeries(QStringLiteral("SpectrumA"), tr("A-weighted"), QPen(QColor(220, 0, 0), 2));
    for (QLineSeries* series : {comparison_, phaseHarmonics_, strokeFrequency_, switchingFrequency_, statorModes_,
                                unweighted_, weighted_})
        chart->addSeries(series);
}

const PressureSpectrum& TFspectrum::spectrum() const
{
    return current_.spectrum;
}

void TFspectrum::showDataSet(const tessary::Shown& shown)
{
    step_.compute(shown);
}

void TFspectrum::showSpectrum(const tessary::ShownSpectrum& result)
{
    if (!current_.spectrum.isEmpty())
        previous_ = std::move(current_);
    current_ = {};
    current_.spectrum = result.spectrum;
    current_.lines = current_.spectrum.lines(kLowestFrequency, kHighestFrequency);
    current_.title = result.shown.reportLines.isEmpty() ? tr("(no report)") : result.shown.title();
    ui->DataSetTitle->setText(current_.title);
    drawCurrent();
    drawMarkers(result.shown.markers);
    showLevels(result.shown.level);
    fitLevelAxis();
    emit spectrumShown();
}

void TFspectrum::drawCurrent()
{
    QList<QPointF> weighted, unweighted, previous, tops, floor;
    for (const SpectrumLine& line : current_.lines) {
        weighted << QPointF(line.frequency, drawable(line.levelA));
        unweighted << QPointF(line.frequency, drawable(line.level));
    }
    if (previous_)
        for (const SpectrumLine& line : previous_->lines)
            previous << QPointF(line.frequency, drawable(line.levelA));
    if (!current_.spectrum.isEmpty()) {
        for (const tessary::sim::ThirdOctaveBand& band : current_.spectrum.bandLevelsA()) {
            const double level = drawable(band.levelA);
            tops << QPointF(band.lower, kMarkerBottom) << QPointF(band.lower, level) << QPointF(band.upper, level)
                 << QPointF(band.upper, kMarkerBottom);
        }
        floor << QPointF(tops.front().x(), kMarkerBottom) << QPointF(tops.back().x(), kMarkerBottom);
    }
    weighted_->replace(weighted);
    unweighted_->replace(unweighted);
    comparison_->replace(previous);
    
    bandTops_->replace(tops);
    bandFloor_->replace(floor);

    const bool empty = current_.spectrum.isEmpty();
    ui->EmptyNote->setText(empty ? tr("This data set holds no sound (a data file may be missing): there is no "
                                      "spectrum to show.")
                                 : QString());
    ui->EmptyNote->setVisible(empty);
    ui->PointerReadOut->clear();
}

void TFspectrum::drawMarkers(const tessary::sim::SpectrumMarkers& markers)
{
    std::vector<double> harmonics, stroke, switching, modes;
    if (markers.phaseFrequency)
        for (int h = 1; h <= kMarkedHarmonics; ++h)
            harmonics.push_back(h * *markers.phaseFrequency);
    if (markers.strokeFrequency)
        stroke.push_back(*markers.strokeFrequency);
    if (markers.switchingFrequency)
        switching.push_back(*markers.switchingFrequency);
    for (const tessary::sim::StatorModeMarker& mode : markers.statorModes)
        modes.push_back(mode.frequency);
    phaseHarmonics_->replace(verticalLines(harmonics));
    strokeFrequency_->replace(verticalLines(stroke));
    switchingFrequency_->replace(verticalLines(switching));
    statorModes_->replace(verticalLines(modes));
    // A marker the report does not name has no legend entry either.
    for (QLineSeries* series : {phaseHarmonics_, strokeFrequency_, switchingFrequency_, statorModes_})
        ui->SpectrumChart->chart()->legend()->markers(series).front()->setVisible(series->count() > 0);
}

void TFspectrum::showLevels(const QString& reported)
{
    const QString fromSpectrum = current_.spectrum.isEmpty()
                                     ? QStringLiteral("-")
                                     : QString::number(current_.spectrum.overallLevelA(), 'f', 1);
    ui->LevelReadOut->setText(tr("From the spectrum: %1 dB(A)    Report: %2")
                                  .arg(fromSpectrum, reported.isEmpty() ? QStringLiteral("-") : reported + tr(" dB(A)")));
}

// The level axis follows the loudest line of what is shown, in steps of 10 dB, so that the
// comparison and the current spectrum share one scale.
void TFspectrum::fitLevelAxis()
{
    double loudest = -std::numeric_limits<double>::infinity();
    for (const Drawn* shown : {&current_, previous_ ? &*previous_ : nullptr})
        if (shown)
            for (const SpectrumLine& line : shown->lines)
                loudest = std::max({loudest, line.level, line.levelA});
    if (!std::isfinite(loudest))
        loudest = kLevelSpan - kHeadroom;
    const double top = std::ceil((loudest + kHeadroom) / 10.0) * 10.0;
    ui->SpectrumChart->setHomeRanges(kLowestFrequency, kHighestFrequency, top - kLevelSpan, top);
}

// The line nearest the pointer on the logarithmic axis.
void TFspectrum::showPointer(double frequency, double)
{
    const auto& lines = current_.lines;
    if (lines.empty() || frequency <= 0.0)
        return;
    auto next = std::lower_bound(lines.begin(), lines.end(), frequency,
                                 [](const SpectrumLine& line, double f) { return line.frequency < f; });
    if (next == lines.end()
        || (next != lines.begin() && std::log(frequency / std::prev(next)->frequency) < std::log(next->frequency / frequency)))
        --next;
    ui->PointerReadOut->setText(tr("%1 Hz: %2 dB(A), %3 dB unweighted")
                                    .arg(QString::number(next->frequency, 'f', 1), QString::number(next->levelA, 'f', 1),
                                         QString::number(next->level, 'f', 1)));
}

void TFspectrum::savePicture(const QString& path)
{
    tessary::chart::saveChartPicture(*ui->SpectrumChart, path);
}

QString TFspectrum::dataText() const
{
    QString text = tr("Frequency [Hz]\tLevel [dB re 20 uPa]\tA-weighted level [dB(A) re 20 uPa]\n");
    for (const SpectrumLine& line : current_.lines)
        text += QStringLiteral("%1\t%2\t%3\n").arg(QString::number(line.frequency, 'f', 3), levelText(line.level),
                                                  levelText(line.levelA));
    if (current_.spectrum.isEmpty())
        return text;
    text += tr("\n1/3-octave band [Hz]\tA-weighted level [dB(A) re 20 uPa]\n");
    for (const tessary::sim::ThirdOctaveBand& band : current_.spectrum.bandLevelsA())
        text += QStringLiteral("%1\t%2\n").arg(QString::number(band.nominalCentre, 'g', 6), levelText(band.levelA));
    text += tr("\nOverall A-weighted level [dB(A) re 20 uPa]\t%1\n").arg(levelText(current_.spectrum.overallLevelA()));
    return text;
}

void TFspectrum::SavePictureClick()
{
    guarded([this] { tessary::chart::askAndSaveChartPicture(*ui->SpectrumChart, this, QStringLiteral("spectrum.png")); });
}

void TFspectrum::CopyDataClick()
{
    guarded([this] { QApplication::clipboard()->setText(dataText()); });
}

void TFspectrum::CloseButtonClick()
{
    close();
}
