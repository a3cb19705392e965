// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The mouse of every chart in the program, so that they all zoom, restore and pan alike.
#pragma once

#include "platform/chart/axis_ranges.h"

#include <QPoint>
#include <QPointF>
#include <QTimer>
#include <QtCharts/QChartView>

class QMenu;
class QRubberBand;

// A chart view that turns mouse presses, moves and releases into zoom, restore, pan and its
// context menu. For presses inside the plot area: a left-button drag from upper left to lower
// right zooms into the dragged rectangle, animated in `kZoomAnimationSteps` steps; a left-button
// drag in any other direction restores the home ranges; a right-button drag pans both ways. A
// right click without a drag, anywhere on the chart, opens contextMenu(), to which the view adds
// its actions.
//
// The view in between speaks in plot coordinates: AxisRanges whose spans grow linearly with the
// pixels across the plot area (the logarithm of the value on a logarithmic axis), so that a zoom
// lands on the dragged rectangle and a pan keeps the value under the pointer whatever the axis.
// A view with a single value axis reads its span as both `left` and `right` and shows `left`.
//
// User-interface thread only, like every widget.
class TGestureChartView : public QChartView {
    Q_OBJECT
public:
    static constexpr int kZoomAnimationSteps = 8;

    explicit TGestureChartView(QWidget* parent = nullptr);
    ~TGestureChartView() override;

    // True once the user has zoomed or panned, until the home ranges are restored.
    bool hasFixedRanges() const { return rangesFixed_; }
    // True while a zoom is still moving the axes towards the dragged rectangle.
    bool isZoomAnimating() const { return zoomTimer_.isActive(); }

protected:
    // The ranges the axes show now, and showing others, in plot coordinates.
    virtual tessary::chart::AxisRanges shownRanges() const = 0;
    virtual void showRanges(const tessary::chart::AxisRanges& ranges) = 0;
    // What a restore returns to: the ranges shown while the user has not zoomed or panned.
    virtual tessary::chart::AxisRanges homeRanges() const = 0;
    // The pointer is over the plot area, no button held (with mouse tracking on); chart coordinates.
    virtual void hovered(const QPointF& chartPosition);

    // Ends any zoom and shows the home ranges again, at once.
    void restoreHomeRanges();
    QMenu* contextMenu() const { return menu_; }

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    enum class Drag { None, Zoom, Pan };

    QPointF chartPosition(const QPoint& viewportPosition) const;
    Qt::MouseButton dragButton() const;
    void endDrag();
    void finishZoomAnimation();
    void zoomInto(const QRectF& chartRect);
    void advanceZoom();
    QPointF plotFraction(const QPoint& viewportPosition) const;
    void panTo(const QPoint& viewportPosition);

    QRubberBand* rubberBand_ = nullptr;
    QMenu* menu_ = nullptr;
    bool rightClickPending_ = false;  // a right press whose release may open the menu
    QPoint rightPressAt_;             // viewport coordinates

    bool rangesFixed_ = false;

    Drag drag_ = Drag::None;
    QPoint dragStart_;                              // viewport coordinates
    tessary::chart::AxisRanges rangesAtDragStart_;  // what a pan moves from
    QPointF grabbedAt_;                             // where a pan took hold, as fractions of the plot across and up

    QTimer zoomTimer_;
    int zoomStep_ = 0;
    tessary::chart::AxisRanges zoomFrom_;
    tessary::chart::AxisRanges zoomTo_;
};
