// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gesture_chart_view.h"

#include <QApplication>
#include <QGraphicsLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QRubberBand>
#include <QtCharts/QChart>

#include <utility>

using tessary::chart::AxisRanges;
using tessary::chart::Span;

namespace {

// One zoom step every 15 ms: the eight steps take about a tenth of a second.
constexpr int kZoomStepMilliseconds = 15;
// A zoom rectangle thinner than this is taken for an unsteady click rather than a wish to
// magnify a sliver hundreds of times.
constexpr double kMinimumZoomPixels = 3.0;

}  // namespace

// Handing the chart to the base constructor: a chart set later would leave the default one
// behind, unowned.
TGestureChartView::TGestureChartView(QWidget* parent) : QChartView(new QChart, parent)
{
    setFocusPolicy(Qt::NoFocus);  // the keyboard has nothing to do here; Tab passes it by
    // Right presses are the pan's; the menu comes on a right click without a drag (see release).
    setContextMenuPolicy(Qt::PreventContextMenu);
    menu_ = new QMenu(this);
    rubberBand_ = new QRubberBand(QRubberBand::Rectangle, viewport());
    zoomTimer_.setInterval(kZoomStepMilliseconds);
    connect(&zoomTimer_, &QTimer::timeout, this, &TGestureChartView::advanceZoom);
}

TGestureChartView::~TGestureChartView() = default;

void TGestureChartView::hovered(const QPointF&) {}

void TGestureChartView::restoreHomeRanges()
{
    zoomTimer_.stop();
    rangesFixed_ = false;
    showRanges(homeRanges());
}

QPointF TGestureChartView::chartPosition(const QPoint& viewportPosition) const
{
    return chart()->mapFromScene(mapToScene(viewportPosition));
}

void TGestureChartView::mousePressEvent(QMouseEvent* event)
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
    rangesAtDragStart_ = shownRanges();
    grabbedAt_ = plotFraction(dragStart_);
}

void TGestureChartView::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    const QPoint position = event->position().toPoint();
    if (drag_ == Drag::Zoom) {
        rubberBand_->setGeometry(QRect(dragStart_, position).normalized());
        rubberBand_->show();
    } else if (drag_ == Drag::Pan) {
        panTo(position);
    } else {
        const QPointF at = chartPosition(position);
        if (chart()->plotArea().contains(at))
            hovered(at);
    }
}

void TGestureChartView::mouseReleaseEvent(QMouseEvent* event)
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
            panTo(end);
        return;
    }

    const QPoint travel = end - dragStart_;
    if (travel.manhattanLength() < QApplication::startDragDistance())
        return;  // a click, not a drag
    if (travel.x() > 0 && travel.y() > 0)
        zoomInto(QRectF(chartPosition(dragStart_), chartPosition(end)));
    else
        restoreHomeRanges();
}

Qt::MouseButton TGestureChartView::dragButton() const
{
    return drag_ == Drag::Pan ? Qt::RightButton : Qt::LeftButton;
}

void TGestureChartView::endDrag()
{
    drag_ = Drag::None;
    rubberBand_->hide();
    viewport()->unsetCursor();
}

// ---- Zoom and pan ----

void TGestureChartView::zoomInto(const QRectF& chartRect)
{
    const QRectF plot = chart()->plotArea();
    const QRectF rect = chartRect.intersected(plot);
    if (rect.width() < kMinimumZoomPixels || rect.height() < kMinimumZoomPixels)
        return;

    const AxisRanges from = shownRanges();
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

void TGestureChartView::advanceZoom()
{
    ++zoomStep_;
    if (zoomStep_ >= kZoomAnimationSteps) {
        zoomTimer_.stop();
        showRanges(zoomTo_);  // exactly the dragged rectangle, free of rounding in the steps
        return;
    }
    showRanges(tessary::chart::interpolated(zoomFrom_, zoomTo_, double(zoomStep_) / kZoomAnimationSteps));
}

void TGestureChartView::finishZoomAnimation()
{
    if (!zoomTimer_.isActive())
        return;
    zoomTimer_.stop();
    showRanges(zoomTo_);
}

QPointF TGestureChartView::plotFraction(const QPoint& viewportPosition) const
{
    const QRectF plot = chart()->plotArea();
    const QPointF at = chartPosition(viewportPosition);
    return {(at.x() - plot.left()) / plot.width(), (plot.bottom() - at.y()) / plot.height()};
}

// Puts the values grabbed at the drag's start under the pointer. New ranges can change the room
// the axis labels take ("90" to "110"), and with it the plot area: the ranges are then worked
// out once more on the plot area as laid out, so that the grabbed values stay under the pointer.
void TGestureChartView::panTo(const QPoint& viewportPosition)
{
    if (chart()->plotArea().isEmpty())
        return;
    const auto holding = [](const Span& span, double grabbedFraction, double fractionNow) {
        const double grabbed = span.at(grabbedFraction);
        return Span{grabbed - fractionNow * span.width(), grabbed + (1.0 - fractionNow) * span.width()};
    };
    rangesFixed_ = true;
    for (int pass = 0; pass < 2; ++pass) {
        const QPointF now = plotFraction(viewportPosition);
        showRanges({holding(rangesAtDragStart_.bottom, grabbedAt_.x(), now.x()),
                    holding(rangesAtDragStart_.left, grabbedAt_.y(), now.y()),
                    holding(rangesAtDragStart_.right, grabbedAt_.y(), now.y())});
        chart()->layout()->activate();
    }
}
