// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart_view.h"

#include <QApplication>
#include <QGraphicsLayout>
#include <QGraphicsSimpleTextItem>
#include <QMenu>
#include <QMouseEvent>
#include <QRubberBand>
#include <QtMath>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include <array>
#include <utility>

using tessary::chart::AxisRanges;
using tessary::chart::Coordinate;
using tessary::chart::Span;
using tessary::chart::ValueAxis;

namespace {

// Tick intervals aimed at; the nice spacing lands within a factor of about two of them.
constexpr int kBottomTickTarget = 10;
constexpr int kValueTickTarget = 8;

// One zoom step every 15 ms: the eight steps take about a tenth of a second.
constexpr int kZoomStepMilliseconds = 15;
// A zoom rectangle thinner than this is taken for an unsteady click rather than a wish to
// magnify a sliver hundreds of times.
constexpr double kMinimumZoomPixels = 3.0;

// Room around the chart's parts; kept small so the value axes are long enough for their titles.
constexpr int kChartMargin = 6;
constexpr int kFootGap = 2;

// Shows `span` on the axis with ticks at round values, so labels stay short as the user zooms and
// pans. Qt lays the axis out again after each of these changes, creating a label and a grid line
// per tick it then sees: setting the wider of the old and new tick intervals first keeps that
// count at the larger of the old and new ones, where the other order can pass through hundreds.
void showSpan(QValueAxis* axis, const Span& span, int targetTickCount)
{
    const double interval = tessary::chart::niceTickInterval(span, targetTickCount);
    if (interval <= 0.0) {
        axis->setTickType(QValueAxis::TicksFixed);
        axis->setRange(span.min, span.max);
        return;
    }
    const bool wider = axis->tickType() != QValueAxis::TicksDynamic || interval >= axis->tickInterval();
    if (!wider)
        axis->setRange(span.min, span.max);
    // Qt reaches each tick by adding the interval to the one before, so the tick at zero can come
    // out a hair below it and print as "-0.0". An anchor a millionth of an interval above zero
    // keeps it on the positive side, far below a pixel. Only needed when zero lies inside: the
    // shift would push a tick sitting exactly on the range's end out of it.
    const bool zeroInside = span.min < 0.0 && span.max > 0.0;
    axis->setTickAnchor(zeroInside ? interval * 1e-6 : 0.0);
    axis->setTickInterval(interval);
    axis->setLabelFormat(QStringLiteral("%.%1f").arg(tessary::chart::labelDecimals(interval)));
    axis->setTickType(QValueAxis::TicksDynamic);
    if (wider)
        axis->setRange(span.min, span.max);
}

}  // namespace

// Handing the chart to the base constructor: a chart set later would leave the default one
// behind, unowned.
TChartView::TChartView(QWidget* parent) : QChartView(new QChart, parent)
{
    buildChart();
    setFocusPolicy(Qt::NoFocus);  // the keyboard has nothing to do here; Tab passes it by
    // Right presses are the pan's; the menu comes on a right click without a drag (see release).
    setContextMenuPolicy(Qt::PreventContextMenu);
    menu_ = new QMenu(this);
    menu_->addAction(tr("Save picture..."), this, &TChartView::savePictureRequested);

    rubberBand_ = new QRubberBand(QRubberBand::Rectangle, viewport());
    zoomTimer_.setInterval(kZoomStepMilliseconds);
    connect(&zoomTimer_, &QTimer::timeout, this, &TChartView::advanceZoom);

    applyRanges(automaticRanges());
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

void TChartView::setLook(const tessary::chart::ChartLook& look)
{
    QChart* chart = this->chart();
    chart->setTitle(look.title);
    chart->setTitleFont(look.titleFont);
    chart->setTitleBrush(look.titleColour);
    chart->legend()->setFont(look.legendFont);

    for (QValueAxis* axis : {bottomAxis_, leftAxis_, rightAxis_})
        axis->setTitleFont(look.axisTitleFont);
    bottomAxis_->setTitleText(look.bottomAxisTitle);

    for (size_t i = 0; i < traces_.size(); ++i)
        styleTrace(traces_[i], look.traces[i]);
    traceAxes_ = {look.traces[0].axis, look.traces[1].axis, look.traces[2].axis};

    foot_->setText(look.footText);
    foot_->setFont(look.footFont);
    foot_->setBrush(look.footColour);
    chart->setMargins(QMargins(kChartMargin, kChartMargin, kChartMargin,
                               kChartMargin + qCeil(foot_->boundingRect().height()) + kFootGap));
    placeFoot();

    setAccessibleName(look.accessibleName);
    setAccessibleDescription(tr("Traces: %1; %2; %3")
                                 .arg(traces_[0]->name(), traces_[1]->name(), traces_[2]->name()));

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

void TChartView::showEvent(QShowEvent* event)
{
    QChartView::showEvent(event);
    if (std::exchange(layoutStale_, false))
        chart()->layout()->activate();
}

AxisRanges TChartView::automaticRanges() const
{
    const std::array<QList<QPointF>, 3> points = {traces_[0]->points(), traces_[1]->points(),
                                                   traces_[2]->points()};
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

AxisRanges TChartView::currentRanges() const
{
    return {{bottomAxis_->min(), bottomAxis_->max()},
            {leftAxis_->min(), leftAxis_->max()},
            {rightAxis_->min(), rightAxis_->max()}};
}

void TChartView::applyRanges(const AxisRanges& ranges)
{
    showSpan(bottomAxis_, ranges.bottom, kBottomTickTarget);
    showSpan(leftAxis_, ranges.left, kValueTickTarget);
    showSpan(rightAxis_, ranges.right, kValueTickTarget);
    settleLayout();
}

void TChartView::fitIfAutomatic()
{
    if (!rangesFixed_)
        applyRanges(automaticRanges());
}

void TChartView::restoreAutomaticRanges()
{
    zoomTimer_.stop();
    rangesFixed_ = false;
    applyRanges(automaticRanges());
}

// ---- Mouse ----

QPointF TChartView::chartPosition(const QPoint& viewportPosition) const
{
    return chart()->mapFromScene(mapToScene(viewportPosition));
}

void TChartView::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() == Qt::RightButton && !event->buttons().testFlag(Qt::LeftButton)) {
        rightClickPending_ = true;
        rightPressAt_ = event->position().toPoint();
    }
    if (drag_ != Drag::None) {
        if (event->buttons().testFlag(dragButton()))
            return;  // a second button during a drag changes nothing
        endDrag();   // the release went elsewhere, say to a window that opened meanwhile
    }
    if (!chart()->plotArea().contains(chartPosition(event->position().toPoint())))
        return;
    if (event->button() == Qt::LeftButton) {
        drag_ = Drag::Zoom;
    } else if (event->button() == Qt::RightButton) {
        drag_ = Drag::Pan;
        viewport()->setCursor(Qt::ClosedHandCursor);
    } else {
        return;
    }
    finishZoomAnimation();  // a new gesture starts from where the last one was headed
    dragStart_ = event->position().toPoint();
    rangesAtDragStart_ = currentRanges();
}

void TChartView::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    const QPoint position = event->position().toPoint();
    if (drag_ == Drag::Zoom) {
        rubberBand_->setGeometry(QRect(dragStart_, position).normalized());
        rubberBand_->show();
    } else if (drag_ == Drag::Pan) {
        panBy(chartPosition(position) - chartPosition(dragStart_));
    }
}

void TChartView::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() == Qt::RightButton && std::exchange(rightClickPending_, false)
        && (event->position().toPoint() - rightPressAt_).manhattanLength() < QApplication::startDragDistance()) {
        endDrag();
        menu_->popup(event->globalPosition().toPoint());
        return;
    }
    if (drag_ == Drag::None || event->button() != dragButton())
        return;
    const Drag finished = drag_;
    endDrag();
    const QPoint end = event->position().toPoint();

    if (finished == Drag::Pan) {
        if (end != dragStart_)
            panBy(chartPosition(end) - chartPosition(dragStart_));
        return;
    }

    const QPoint travel = end - dragStart_;
    if (travel.manhattanLength() < QApplication::startDragDistance())
        return;  // a click, not a drag
    if (travel.x() > 0 && travel.y() > 0)
        zoomInto(QRectF(chartPosition(dragStart_), chartPosition(end)));
    else
        restoreAutomaticRanges();
}

Qt::MouseButton TChartView::dragButton() const
{
    return drag_ == Drag::Pan ? Qt::RightButton : Qt::LeftButton;
}

void TChartView::endDrag()
{
    drag_ = Drag::None;
    rubberBand_->hide();
    viewport()->unsetCursor();
}

// ---- Zoom and pan ----

void TChartView::zoomInto(const QRectF& chartRect)
{
    const QRectF plot = chart()->plotArea();
    const QRectF rect = chartRect.intersected(plot);
    if (rect.width() < kMinimumZoomPixels || rect.height() < kMinimumZoomPixels)
        return;

    const AxisRanges from = currentRanges();
    const double left = (rect.left() - plot.left()) / plot.width();
    const double right = (rect.right() - plot.left()) / plot.width();
    // Screen y grows downwards, values upwards.
    const double bottom = (plot.bottom() - rect.bottom()) / plot.height();
    const double top = (plot.bottom() - rect.top()) / plot.height();
    const AxisRanges to{{from.bottom.at(left), from.bottom.at(right)},
                        {from.left.at(bottom), from.left.at(top)},
                        {from.right.at(bottom), from.right.at(top)}};
    if (tessary::chart::isBelowResolution(to.bottom) || tessary::chart::isBelowResolution(to.left)
        || tessary::chart::isBelowResolution(to.right))
        return;  // as deep as doubles can go

    rangesFixed_ = true;
    zoomFrom_ = from;
    zoomTo_ = to;
    zoomStep_ = 0;
    zoomTimer_.start();
}

void TChartView::advanceZoom()
{
    ++zoomStep_;
    if (zoomStep_ >= kZoomAnimationSteps) {
        zoomTimer_.stop();
        applyRanges(zoomTo_);  // exactly the dragged rectangle, free of rounding in the steps
        return;
    }
    applyRanges(tessary::chart::interpolated(zoomFrom_, zoomTo_, double(zoomStep_) / kZoomAnimationSteps));
}

void TChartView::finishZoomAnimation()
{
    if (!zoomTimer_.isActive())
        return;
    zoomTimer_.stop();
    applyRanges(zoomTo_);
}

void TChartView::panBy(const QPointF& chartOffset)
{
    const QRectF plot = chart()->plotArea();
    if (plot.isEmpty())
        return;
    const double across = -chartOffset.x() / plot.width();
    const double up = chartOffset.y() / plot.height();
    const auto shifted = [](const Span& span, double fraction) {
        const double offset = fraction * span.width();
        return Span{span.min + offset, span.max + offset};
    };
    rangesFixed_ = true;
    applyRanges({shifted(rangesAtDragStart_.bottom, across), shifted(rangesAtDragStart_.left, up),
                 shifted(rangesAtDragStart_.right, up)});
}
