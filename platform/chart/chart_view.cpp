// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart_view.h"

#include "platform/chart/value_axis_ticks.h"

#include <QEvent>
#include <QGraphicsLayout>
#include <QGraphicsSimpleTextItem>
#include <QMenu>
#include <QtMath>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include <array>
#include <utility>

using tessary::chart::AxisRanges;
using tessary::chart::Coordinate;
using tessary::chart::showSpan;
using tessary::chart::ValueAxis;

namespace {

// Tick intervals aimed at; the nice spacing lands within a factor of about two of them.
constexpr int kBottomTickTarget = 10;
constexpr int kValueTickTarget = 8;

// Room around the chart's parts; kept small so the value axes are long enough for their titles.
constexpr int kChartMargin = 6;
constexpr int kFootGap = 2;

}  // namespace

TChartView::TChartView(QWidget* parent) : TGestureChartView(parent)
{
    buildChart();
    chart()->installEventFilter(this);
    chart()->legend()->installEventFilter(this);
    scene()->installEventFilter(this);
    contextMenu()->addAction(tr("Save picture..."), this, &TChartView::savePictureRequested);
    showRanges(automaticRanges());
}

TChartView::~TChartView() = default;

void TChartView::buildChart()
{
    QChart* chart = this->chart();
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundRoundness(0);
    chart->setBackgroundBrush(Qt::white);
    chart->setPlotAreaBackgroundBrush(Qt::white);
    chart->setPlotAreaBackgroundVisible(true);

    QLegend* legend = chart->legend();
    legend->setAlignment(Qt::AlignTop);
    legend->setLabelColor(Qt::black);
    legend->setMarkerShape(QLegend::MarkerShapeFromSeries);

    setFrameShape(QFrame::NoFrame);
    setBackgroundBrush(Qt::white);
    chart->layout()->setContentsMargins(0, 0, 0, 0);

    bottomAxis_ = addAxis(Qt::AlignBottom, true);
    leftAxis_ = addAxis(Qt::AlignLeft, true);
    rightAxis_ = addAxis(Qt::AlignRight, false);

    // Legend entries follow the order in which the series join the chart.
    for (QLineSeries*& trace : traces_)
        trace = addTrace();

    foot_ = new QGraphicsSimpleTextItem(chart);
    connect(chart, &QChart::geometryChanged, this, &TChartView::placeFoot);
}

// Each text takes its font before the text itself: a text is laid out again at every change of
// either, and a text set first would be laid out once in the theme's font for nothing.
void TChartView::setLook(const tessary::chart::ChartLook& look)
{
    QChart* chart = this->chart();
    chart->setTitleFont(look.titleFont);
    chart->setTitleBrush(look.titleColour);
    chart->setTitle(look.title);
    chart->legend()->setFont(look.legendFont);

    for (QValueAxis* axis : {bottomAxis_, leftAxis_, rightAxis_})
        axis->setTitleFont(look.axisTitleFont);
    bottomAxis_->setTitleText(look.bottomAxisTitle);

    for (size_t i = 0; i < traces_.size(); ++i)
        styleTrace(traces_[i], look.traces[i]);
    traceAxes_ = {look.traces[0].axis, look.traces[1].axis, look.traces[2].axis};

    foot_->setFont(look.footFont);
    foot_->setBrush(look.footColour);
    foot_->setText(look.footText);
    chart->setMargins(QMargins(kChartMargin, kChartMargin, kChartMargin,
                               kChartMargin + qCeil(foot_->boundingRect().height()) + kFootGap));
    placeFoot();

    setAccessibleName(look.accessibleName);
    setAccessibleDescription(tr("Traces: %1; %2; %3").arg(traces_[0]->name(), traces_[1]->name(), traces_[2]->name()));

    fitIfAutomatic();
}

QValueAxis* TChartView::addAxis(Qt::Alignment side, bool gridVisible)
{
    auto* axis = new QValueAxis;
    chart()->addAxis(axis, side);  // the chart's theme styles the axis here, so ours comes after
    axis->setTitleBrush(Qt::black);
    axis->setGridLineVisible(gridVisible);
    axis->setMinorGridLineVisible(false);
    return axis;
}

QLineSeries* TChartView::addTrace()
{
    auto* series = new QLineSeries;
    chart()->addSeries(series);  // the theme picks a pen here; the look's colour replaces it
    series->attachAxis(bottomAxis_);
    series->attachAxis(leftAxis_);
    series->setPointsVisible(false);
    series->setPointLabelsVisible(false);

    connect(series, &QXYSeries::pointAdded, this, &TChartView::pointsChanged);
    connect(series, &QXYSeries::pointRemoved, this, &TChartView::pointsChanged);
    connect(series, &QXYSeries::pointReplaced, this, &TChartView::pointsChanged);
    connect(series, &QXYSeries::pointsReplaced, this, &TChartView::pointsChanged);
    connect(series, &QXYSeries::pointsRemoved, this, &TChartView::pointsChanged);
    return series;
}

void TChartView::styleTrace(QLineSeries* series, const tessary::chart::TraceLook& look)
{
    series->setObjectName(look.objectName);
    series->setName(look.legendTitle);
    series->setPen(QPen(look.colour, 1));
    QValueAxis* valueAxis = look.axis == ValueAxis::Left ? leftAxis_ : rightAxis_;
    QValueAxis* otherAxis = valueAxis == leftAxis_ ? rightAxis_ : leftAxis_;
    if (series->attachedAxes().contains(otherAxis))
        series->detachAxis(otherAxis);
    if (!series->attachedAxes().contains(valueAxis))
        series->attachAxis(valueAxis);
}

void TChartView::placeFoot()
{
    const QRectF area = chart()->rect();
    const QRectF text = foot_->boundingRect();
    foot_->setPos(area.center().x() - text.width() / 2, area.bottom() - text.height() - kFootGap);
}

QString TChartView::leftAxisTitle() const
{
    return leftAxis_->titleText();
}

void TChartView::setLeftAxisTitle(const QString& title)
{
    setAxisTitle(leftAxis_, title);
}

QString TChartView::rightAxisTitle() const
{
    return rightAxis_->titleText();
}

void TChartView::setRightAxisTitle(const QString& title)
{
    setAxisTitle(rightAxis_, title);
}

void TChartView::setAxisTitle(QValueAxis* axis, const QString& title)
{
    if (axis->titleText() == title)
        return;
    axis->setTitleText(title);
    settleLayout();
}

QString TChartView::footText() const
{
    return foot_->text();
}

// ---- Ranges ----

TChartView::Changes::Changes(TChartView& view) : view_(view)
{
    ++view_.openChanges_;
}

TChartView::Changes::~Changes()
{
    if (--view_.openChanges_ > 0)
        return;
    if (std::exchange(view_.rangesStale_, false))
        view_.fitIfAutomatic();
    if (view_.layoutStale_ && view_.isVisible()) {
        view_.layoutStale_ = false;
        view_.chart()->layout()->activate();
    }
}

void TChartView::pointsChanged()
{
    if (openChanges_ > 0)
        rangesStale_ = true;
    else
        fitIfAutomatic();
}

// New ranges or titles change the room the axis labels take. Qt lays the chart out again only
// when its posted request comes round, which can be after the next repaint: that repaint shows
// the old layout for a frame, and a second one follows. Laying out at once avoids both. A hidden
// chart has no frame to get wrong: it is laid out once, when it is shown, however often it changed
// before (building the window changes it several times).
void TChartView::settleLayout()
{
    if (openChanges_ > 0 || !isVisible())
        layoutStale_ = true;
    else
        chart()->layout()->activate();
}

// A hidden view has its size but has not handed it to the chart yet: Qt does that when the view
// shows. Laying the chart out before would be done again then, at another size. So while the view
// is hidden, the layout requests of the chart and its legend wait, and before the scene does its
// pending work (polishing the chart's items fits the chart to its minimum size, which lays it
// out) the chart takes the view's size, so that the one layout it gets is at the size shown.
// Showing lays out what is still stale.
bool TChartView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == scene() && !isVisible() && chart()->size() != QSizeF(size()))
        chart()->resize(size());
    if ((watched == chart() || watched == chart()->legend()) && event->type() == QEvent::LayoutRequest
        && !isVisible()) {
        layoutStale_ = true;
        return true;
    }
    return TGestureChartView::eventFilter(watched, event);
}

void TChartView::showEvent(QShowEvent* event)
{
    QChartView::showEvent(event);
    if (std::exchange(layoutStale_, false))
        chart()->layout()->activate();
}

AxisRanges TChartView::automaticRanges() const
{
    const std::array<QList<QPointF>, 3> points = {traces_[0]->points(), traces_[1]->points(), traces_[2]->points()};
    static const QList<QPointF> none;
    auto onAxis = [&](ValueAxis axis) {
        std::array<const QList<QPointF>*, 3> on = {&none, &none, &none};
        for (size_t i = 0; i < points.size(); ++i)
            if (traceAxes_[i] == axis)
                on[i] = &points[i];
        return on;
    };
    const auto left = onAxis(ValueAxis::Left);
    const auto right = onAxis(ValueAxis::Right);
    return {
        tessary::chart::fittedSpan({&points[0], &points[1], &points[2]}, Coordinate::X),
        tessary::chart::fittedSpan({left[0], left[1], left[2]}, Coordinate::Y),
        tessary::chart::fittedSpan({right[0], right[1], right[2]}, Coordinate::Y),
    };
}

AxisRanges TChartView::homeRanges() const
{
    return automaticRanges();
}

AxisRanges TChartView::shownRanges() const
{
    return {{bottomAxis_->min(), bottomAxis_->max()},
            {leftAxis_->min(), leftAxis_->max()},
            {rightAxis_->min(), rightAxis_->max()}};
}

void TChartView::showRanges(const AxisRanges& ranges)
{
    showSpan(bottomAxis_, ranges.bottom, kBottomTickTarget);
    showSpan(leftAxis_, ranges.left, kValueTickTarget);
    showSpan(rightAxis_, ranges.right, kValueTickTarget);
    settleLayout();
}

void TChartView::fitIfAutomatic()
{
    if (!hasFixedRanges())
        showRanges(automaticRanges());
}
