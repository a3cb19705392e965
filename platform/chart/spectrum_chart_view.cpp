// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "spectrum_chart_view.h"

#include "platform/chart/value_axis_ticks.h"

#include <QGraphicsLayout>
#include <QMenu>
#include <QtCharts/QAbstractSeries>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>

#include <cmath>

using tessary::chart::AxisRanges;
using tessary::chart::Span;

namespace {

constexpr int kChartMargin = 6;
// As the main chart's value axes: the home span of 90 dB gets a tick every 10 dB.
constexpr int kLevelTickTarget = 8;

}  // namespace

TSpectrumChartView::TSpectrumChartView(QWidget* parent) : TGestureChartView(parent)
{
    QChart* chart = this->chart();
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundRoundness(0);
    chart->setBackgroundBrush(Qt::white);
    chart->setPlotAreaBackgroundBrush(Qt::white);
    chart->setPlotAreaBackgroundVisible(true);
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setMargins(QMargins(kChartMargin, kChartMargin, kChartMargin, kChartMargin));
    chart->legend()->setAlignment(Qt::AlignTop);
    chart->legend()->setLabelColor(Qt::black);
    setFrameShape(QFrame::NoFrame);
    setBackgroundBrush(Qt::white);
    setRenderHint(QPainter::Antialiasing, false);
    setMouseTracking(true);

    frequencyAxis_ = new QLogValueAxis;
    frequencyAxis_->setBase(10.0);
    frequencyAxis_->setMinorTickCount(8);  // the 2, 3, ... 9 of each decade
    frequencyLabels_ = new QCategoryAxis;
    frequencyLabels_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    frequencyLabels_->setTitleText(tr("Frequency [Hz]"));
    levelAxis_ = new QValueAxis;
    levelAxis_->setTitleText(tr("Sound pressure level [dB re 20 uPa]"));
    levelAxis_->setLabelFormat(QStringLiteral("%.0f"));
    chart->addAxis(frequencyAxis_, Qt::AlignBottom);
    chart->addAxis(frequencyLabels_, Qt::AlignBottom);
    chart->addAxis(levelAxis_, Qt::AlignLeft);
    for (QAbstractAxis* axis : std::initializer_list<QAbstractAxis*>{frequencyAxis_, frequencyLabels_, levelAxis_}) {
        axis->setTitleBrush(Qt::black);
        axis->setLabelsColor(Qt::black);
    }
    // The series' axis keeps its grid (the decades, and their 2 ... 9 lightly) but shows neither
    // line nor labels: the labelling axis below it draws those.
    frequencyAxis_->setLabelsVisible(false);
    frequencyAxis_->setLineVisible(false);
    frequencyAxis_->setMinorGridLineVisible(true);
    frequencyAxis_->setMinorGridLinePen(QPen(QColor(235, 235, 235), 1));
    frequencyLabels_->setGridLineVisible(true);
    frequencyLabels_->setGridLinePen(frequencyAxis_->gridLinePen());

    contextMenu()->addAction(tr("Save picture..."), this, &TSpectrumChartView::savePictureRequested);
    contextMenu()->addAction(tr("Copy data"), this, &TSpectrumChartView::copyDataRequested);
    restoreHomeRanges();
}

TSpectrumChartView::~TSpectrumChartView() = default;

void TSpectrumChartView::addSeries(QAbstractSeries* series)
{
    chart()->addSeries(series);
    series->attachAxis(frequencyAxis_);
    series->attachAxis(levelAxis_);
}

void TSpectrumChartView::setHomeRanges(double fromHz, double toHz, double minLevel, double maxLevel)
{
    homeFrom_ = fromHz;
    homeTo_ = toHz;
    homeMin_ = minLevel;
    homeMax_ = maxLevel;
    if (!hasFixedRanges())
        restoreHomeRanges();
}

// The frequency axis in decades, where the plot is linear; the level span twice, for the one
// value axis.
AxisRanges TSpectrumChartView::homeRanges() const
{
    const Span levels{homeMin_, homeMax_};
    return {{std::log10(homeFrom_), std::log10(homeTo_)}, levels, levels};
}

AxisRanges TSpectrumChartView::shownRanges() const
{
    const Span levels{levelAxis_->min(), levelAxis_->max()};
    return {{std::log10(frequencyAxis_->min()), std::log10(frequencyAxis_->max())}, levels, levels};
}

void TSpectrumChartView::showRanges(const AxisRanges& ranges)
{
    const double from = std::pow(10.0, ranges.bottom.min), to = std::pow(10.0, ranges.bottom.max);
    frequencyAxis_->setRange(from, to);
    labelFrequencies(from, to);
    tessary::chart::showSpan(levelAxis_, ranges.left, kLevelTickTarget);
}

void TSpectrumChartView::labelFrequencies(double fromHz, double toHz)
{
    for (const QString& label : frequencyLabels_->categoriesLabels())
        frequencyLabels_->remove(label);
    const double from = std::log10(fromHz), to = std::log10(toHz);
    // Below the first tick, so that a tick on the span's start still ends a category.
    frequencyLabels_->setStartValue(from - (to - from));
    frequencyLabels_->setRange(from, to);
    for (const tessary::chart::LogTick& tick : tessary::chart::logAxisTicks(fromHz, toHz))
        if (tick.labelled)
            frequencyLabels_->append(QString::number(tick.value, 'g', 6), std::log10(tick.value));
}

void TSpectrumChartView::hovered(const QPointF& chartPosition)
{
    const QPointF value = chart()->mapToValue(chartPosition);
    emit pointedAt(value.x(), value.y());
}
