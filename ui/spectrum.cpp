// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "spectrum.h"

#include "ui_spectrum.h"

#include "platform/chart/chart_picture.h"
#include "platform/chart/scoped_chart_title.h"
#include "sim/spectrum_markers.h"
#include "ui/psychoacoustic_text.h"
#include "ui/lab_window.h"
#include "ui/shell/error_box.h"

#include <QApplication>
#include <QClipboard>
#include <QHideEvent>
#include <QtCharts/QAreaSeries>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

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
// Above the top tick: a tick on the axis's very end has its label dropped by Qt Charts whenever
// rounding puts it a pixel past the axis.
constexpr double kTopTickRoom = 2.0;
// Harmonics of the phase frequency marked: past the fortieth they fill the high decades with a
// grey wash instead of lines one can tell apart.
constexpr int kMarkedHarmonics = 40;
// Far below any level axis: where a bin that holds nothing and the bands' floor are drawn, so
// that the plot area clips them however it is zoomed or panned.
constexpr double kMarkerBottom = -1000.0;
// Below this a bin holds only the transform's rounding noise (a pure tone's other bins lie near
// -300 dB): it is no line to point at, and the copied data leaves it out.
constexpr double kNoiseFloor = -100.0;

// -inf (a bin that holds nothing) as a point the plot area clips instead of a coordinate Qt
// cannot map.
double drawable(double level)
{
    return std::isfinite(level) ? level : kMarkerBottom;
}

bool aboveNoise(double level)
{
    return level >= kNoiseFloor;  // false for -inf and NaN too
}

QString levelText(double level)
{
    return aboveNoise(level) ? QString::number(level, 'f', 2) : QString();
}

QList<double> inChartSpan(const std::vector<double>& frequencies)
{
    QList<double> inSpan;
    for (double f : frequencies)
        if (f >= kLowestFrequency && f <= kHighestFrequency)
            inSpan << f;
    return inSpan;
}

// The lines of a spectrum one can point at: the bins that stand above their neighbours (A-weighted)
// and above the noise, in order of frequency.
std::vector<SpectrumLine> peaksOf(const std::vector<SpectrumLine>& bins)
{
    std::vector<SpectrumLine> peaks;
    for (std::size_t i = 0; i < bins.size(); ++i) {
        const double level = bins[i].levelA;
        const double before = i > 0 ? bins[i - 1].levelA : -std::numeric_limits<double>::infinity();
        const double after = i + 1 < bins.size() ? bins[i + 1].levelA : -std::numeric_limits<double>::infinity();
        if (aboveNoise(level) && level > before && level >= after)
            peaks.push_back(bins[i]);
    }
    return peaks;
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

TFspectrum::TFspectrum(tessary::ListeningSound* listening, QWidget* parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TFspectrum>()), listening_(listening)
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
    connect(ui->SpectrumChart, &TSpectrumChartView::frequencyAxisDragged, this, &TFspectrum::frequencyAxisDragged);
    connect(ui->SpectrumChart, &TSpectrumChartView::plotClicked, this, &TFspectrum::plotClicked);
    connect(ui->Solo, &QPushButton::clicked, this, &TFspectrum::SoloClick);
    connect(ui->ListenForBands, &QComboBox::activated, this, &TFspectrum::listenForChosen);
    showListenFor({});
    showBand();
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
    bands_ = new QAreaSeries(bandTops_, bandFloor_);
    bands_->setObjectName(QStringLiteral("ThirdOctaveBands"));
    bands_->setName(tr("1/3 octaves (A)"));
    bands_->setBrush(QColor(173, 216, 230, 140));
    bands_->setPen(QPen(QColor(100, 149, 237), 1));

    comparison_ = lineSeries(QStringLiteral("SpectrumPrevious"), tr("Before"), QPen(QColor(160, 160, 160), 1));
    phaseHarmonics_ =
        lineSeries(QStringLiteral("PhaseHarmonics"), tr("Phase harmonics"), QPen(QColor(0, 150, 0), 1, Qt::DotLine));
    strokeFrequency_ = lineSeries(QStringLiteral("StrokeFrequency"), tr("Stroke frequency"),
                                  QPen(QColor(255, 140, 0), 2, Qt::DashLine));
    switchingFrequency_ = lineSeries(QStringLiteral("SwitchingFrequency"), tr("Switching frequency"),
                                     QPen(QColor(148, 0, 211), 2, Qt::DashLine));
    statorModes_ =
        lineSeries(QStringLiteral("StatorModes"), tr("Stator modes"), QPen(QColor(0, 0, 200), 2, Qt::DashLine));
    unweighted_ = lineSeries(QStringLiteral("SpectrumUnweighted"), tr("Unweighted"), QPen(QColor(0, 0, 0), 1));
    weighted_ = lineSeries(QStringLiteral("SpectrumA"), tr("A-weighted"), QPen(QColor(220, 0, 0), 2));
    // The markers' series hold no points: they give the legend its entries, and the chart view
    // draws the lines themselves.
    drawingOrder_ = {bands_,       comparison_, phaseHarmonics_, strokeFrequency_, switchingFrequency_,
                     statorModes_, unweighted_, weighted_};
    for (QAbstractSeries* series : drawingOrder_)
        chart->addSeries(series);
}

// Only what is drawn has a legend entry: the comparison once there is one, a marker once the
// report names it. A hidden legend entry would leave a gap among the others, so a series that
// shows nothing leaves the chart, and all go back in their drawing order.
void TFspectrum::arrangeLegend()
{
    TSpectrumChartView* chart = ui->SpectrumChart;
    auto shows = [&](QAbstractSeries* series) {
        if (series == comparison_)
            return comparison_->count() > 0;
        for (QLineSeries* marker : {phaseHarmonics_, strokeFrequency_, switchingFrequency_, statorModes_})
            if (series == marker)
                return !chart->verticalLines(marker->objectName()).isEmpty();
        return true;
    };
    QList<QAbstractSeries*> wanted;
    for (QAbstractSeries* series : drawingOrder_)
        if (shows(series))
            wanted << series;
    const QList<QAbstractSeries*> attached = chart->chart()->series();
    if (wanted == attached)
        return;
    for (QAbstractSeries* series : attached)
        chart->removeSeries(series, this);
    for (QAbstractSeries* series : wanted)
        chart->addSeries(series);
}

const PressureSpectrum& TFspectrum::spectrum() const
{
    return current_.spectrum;
}

void TFspectrum::showDataSet(const tessary::Shown& shown)
{
    step_.compute(shown);
    showListenFor(shown.listenFor);
}

// The bands the report's "Listen for" line names, offered as bands to choose.
void TFspectrum::showListenFor(const QString& listenFor)
{
    listenForBands_ = tessary::bandsNamedIn(listenFor.toStdString());
    ui->ListenForBands->clear();
    for (const tessary::NamedBand& named : listenForBands_)
        ui->ListenForBands->addItem(QString::fromStdString(named.name));
    ui->ListenForBands->setEnabled(!listenForBands_.empty());
    ui->ListenForBands->setPlaceholderText(listenForBands_.empty() ? tr("(the report names no band)")
                                                                   : tr("(a band the report names)"));
    ui->ListenForBands->setCurrentIndex(-1);
}

void TFspectrum::listenForChosen(int index)
{
    if (index >= 0 && index < int(listenForBands_.size()))
        chooseBand(listenForBands_[std::size_t(index)].band,
                   tr("\"%1\" in the report").arg(QString::fromStdString(listenForBands_[std::size_t(index)].name)));
}

void TFspectrum::frequencyAxisDragged(double from, double to, bool finished)
{
    const tessary::FrequencyBand band = tessary::bandOfDrag(from, to);
    if (!finished) {
        ui->SpectrumChart->setShadedBand(std::pair{band.lower, band.upper});
        return;
    }
    chooseBand(band, tr("dragged"));
}

// A click on a 1/3-octave bar, under its top, picks its band.
void TFspectrum::plotClicked(double frequency, double level)
{
    if (current_.spectrum.isEmpty())
        return;
    for (const tessary::sim::ThirdOctaveBand& bar : current_.spectrum.bandLevelsA())
        if (frequency >= bar.lower && frequency < bar.upper && level <= bar.levelA)
            chooseBand({bar.lower, bar.upper},
                       tr("the 1/3-octave bar at %1 Hz").arg(QString::number(bar.nominalCentre, 'g', 6)));
}

void TFspectrum::chooseBand(const tessary::FrequencyBand& band, const QString& from)
{
    band_ = band;
    bandFrom_ = from;
    if (ui->Solo->isChecked() && listening_)
        guarded([this] { listening_->setBand(band_); });
    showBand();
}

void TFspectrum::SoloClick()
{
    guarded([this] {
        const bool on = ui->Solo->isChecked() && band_;
        if (listening_)
            listening_->setBand(on ? band_ : std::nullopt);
        showBand();
    });
}

// With the window gone nothing on screen says the sound is band-passed: the solo ends with it. A
// spontaneous hide (minimised, or on another desktop) leaves the window where the user can see it.
void TFspectrum::hideEvent(QHideEvent* event)
{
    if (!event->spontaneous() && ui->Solo->isChecked()) {
        ui->Solo->setChecked(false);
        SoloClick();
    }
    QWidget::hideEvent(event);
}

void TFspectrum::showBand()
{
    ui->Solo->setEnabled(band_.has_value());
    if (!band_) {
        ui->SpectrumChart->setShadedBand(std::nullopt);
        ui->BandReadOut->setText(tr("No band: drag along the frequency axis or click a 1/3-octave bar"));
        return;
    }
    ui->SpectrumChart->setShadedBand(std::pair{band_->lower, band_->upper});
    ui->BandReadOut->setText(tr("%1 %2 to %3 Hz (%4)")
                                 .arg(ui->Solo->isChecked() ? tr("Soloed:") : tr("Band:"),
                                      QString::number(band_->lower, 'f', 0), QString::number(band_->upper, 'f', 0),
                                      bandFrom_));
}

void TFspectrum::showSpectrum(const tessary::ShownSpectrum& result)
{
    if (!current_.spectrum.isEmpty())
        previous_ = std::move(current_);
    current_ = {};
    current_.spectrum = result.spectrum;
    current_.lines = current_.spectrum.lines(kLowestFrequency, kHighestFrequency);
    current_.peaks = peaksOf(current_.lines);
    current_.title = !result.shown.hasReport() ? tr("(no report)") : result.shown.title();
    ui->DataSetTitle->setText(current_.title);
    drawCurrent();
    drawMarkers(result.shown.markers);
    arrangeLegend();
    showLevels(result.shown.level);
    showFigures(result.figures);
    fitLevelAxis();
    describeChart();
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
    clearPointer();
}

void TFspectrum::clearPointer()
{
    ui->PointerReadOut->setText(tr("Point at a line to read its frequency and level."));
    ui->SpectrumChart->setMark(std::nullopt);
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
    for (auto [series, frequencies] : {std::pair{phaseHarmonics_, &harmonics}, std::pair{strokeFrequency_, &stroke},
                                       std::pair{switchingFrequency_, &switching}, std::pair{statorModes_, &modes}})
        ui->SpectrumChart->setVerticalLines(series->objectName(), inChartSpan(*frequencies), series->pen());
}

void TFspectrum::showLevels(const QString& reported)
{
    const QString fromSpectrum =
        current_.spectrum.isEmpty() ? QStringLiteral("-") : QString::number(current_.spectrum.overallLevelA(), 'f', 1);
    ui->LevelReadOut->setText(
        tr("From the spectrum: %1 dB(A)    Report: %2")
            .arg(fromSpectrum, reported.isEmpty() ? QStringLiteral("-") : reported + tr(" dB(A)")));
}

void TFspectrum::showFigures(const std::optional<tessary::psychoacoustics::Figures>& figures)
{
    current_.figures = figures;
    ui->PsychoacousticReadOut->setText(figures ? tessary::figuresLine(*figures) : QString());
    ui->PsychoacousticReadOut->setVisible(figures.has_value());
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
    ui->SpectrumChart->setHomeRanges(kLowestFrequency, kHighestFrequency, top - kLevelSpan, top + kTopTickRoom);
}

// The line nearest the pointer on the logarithmic axis, among those drawn above the level axis's
// bottom: a line below it cannot be what the pointer is on.
void TFspectrum::showPointer(double frequency, double)
{
    const double bottom = ui->SpectrumChart->levelAxis()->min();
    const SpectrumLine* nearest = nullptr;
    double nearestDistance = std::numeric_limits<double>::infinity();
    for (const SpectrumLine& line : current_.peaks) {
        const double distance = std::abs(std::log(line.frequency / frequency));
        if (line.levelA >= bottom && distance < nearestDistance) {
            nearest = &line;
            nearestDistance = distance;
        }
    }
    if (!nearest || !(frequency > 0.0)) {
        clearPointer();
        return;
    }
    ui->PointerReadOut->setText(tr("%1 Hz: %2 dB(A), %3 dB unweighted")
                                    .arg(QString::number(nearest->frequency, 'f', 1),
                                         QString::number(nearest->levelA, 'f', 1),
                                         QString::number(nearest->level, 'f', 1)));
    ui->SpectrumChart->setMark(QPointF(nearest->frequency, nearest->levelA));
}

// What a screen reader says of the chart: what it shows, and its strongest line.
void TFspectrum::describeChart()
{
    if (current_.spectrum.isEmpty()) {
        ui->SpectrumChart->setAccessibleDescription(
            tr("Spectrum of %1: none, the data set holds no sound").arg(current_.title));
        return;
    }
    const SpectrumLine strongest = current_.spectrum.strongestLineA(kLowestFrequency, kHighestFrequency);
    ui->SpectrumChart->setAccessibleDescription(
        tr("Spectrum of %1 from 20 Hz to 20 kHz, A-weighted and unweighted, with its 1/3-octave bands%2. Strongest "
           "line %3 Hz at %4 dB(A); overall %5 dB(A)")
            .arg(current_.title, previous_ ? tr(" and the spectrum before it in grey") : QString(),
                 QString::number(strongest.frequency, 'f', 1), QString::number(strongest.levelA, 'f', 1),
                 QString::number(current_.spectrum.overallLevelA(), 'f', 1)));
}

// The window's header, for the title of a saved picture.
QString TFspectrum::header() const
{
    QString text =
        ui->DataSetTitle->text().toHtmlEscaped() + QStringLiteral("<br>") + ui->LevelReadOut->text().toHtmlEscaped();
    if (current_.figures)
        text += QStringLiteral("<br>") + ui->PsychoacousticReadOut->text().toHtmlEscaped();
    if (band_)
        text += QStringLiteral("<br>") + ui->BandReadOut->text().toHtmlEscaped();
    return text;
}

void TFspectrum::savePicture(const QString& path)
{
    const tessary::chart::ScopedChartTitle title(*ui->SpectrumChart->chart(), header());
    tessary::chart::saveChartPicture(*ui->SpectrumChart, path);
}

QString TFspectrum::dataText() const
{
    QString text = tr("Frequency [Hz]\tLevel [dB re 20 uPa]\tA-weighted level [dB(A) re 20 uPa]\n");
    for (const SpectrumLine& line : current_.lines)
        if (aboveNoise(line.level))
            text += QStringLiteral("%1\t%2\t%3\n")
                        .arg(QString::number(line.frequency, 'f', 3), levelText(line.level), levelText(line.levelA));
    if (current_.spectrum.isEmpty())
        return text;
    text += tr("\n1/3-octave band [Hz]\tA-weighted level [dB(A) re 20 uPa]\n");
    for (const tessary::sim::ThirdOctaveBand& band : current_.spectrum.bandLevelsA())
        text += QStringLiteral("%1\t%2\n").arg(QString::number(band.nominalCentre, 'g', 6), levelText(band.levelA));
    text += tr("\nOverall A-weighted level [dB(A) re 20 uPa]\t%1\n").arg(levelText(current_.spectrum.overallLevelA()));
    if (current_.figures)
        text += QLatin1Char('\n') + tessary::figuresTable(*current_.figures);
    text += tr("\nLevels below %1 dB re 20 uPa are left out: there a bin holds only the transform's rounding noise.\n")
                .arg(kNoiseFloor);
    return text;
}

void TFspectrum::SavePictureClick()
{
    guarded([this] {
        const tessary::chart::ScopedChartTitle title(*ui->SpectrumChart->chart(), header());
        tessary::chart::askAndSaveChartPicture(*ui->SpectrumChart, this, QStringLiteral("spectrum.png"));
    });
}

void TFspectrum::CopyDataClick()
{
    guarded([this] {
        // An empty clipboard, or one holding only the headings, would pass for data.
        if (current_.spectrum.isEmpty())
            throw std::runtime_error(tr("There is no spectrum to copy: the data set shown holds no sound (its data "
                                        "file may be missing). The clipboard is unchanged")
                                         .toStdString());
        QApplication::clipboard()->setText(dataText());
    });
}

void TFspectrum::CloseButtonClick()
{
    close();
}
