// The chart component: Qt Charts plus the behaviours the program's chart needs that Qt Charts
// lacks (automatic ranges per axis, rectangle zoom with restore, right-button panning).
#pragma once

#include "platform/chart/axis_ranges.h"

#include <QPointF>
#include <QTimer>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

class QGraphicsSimpleTextItem;
class QRubberBand;

// The chart of the three traces, with its whole look built in the constructor. While the user has
// not zoomed or panned, each axis spans the points of the series on it and follows every change
// of those points; a zoom or a pan fixes the ranges until the user restores them.
//
// Mouse, for presses inside the plot area: a left-button drag from upper left to lower right
// zooms into the dragged rectangle, animated in `kZoomAnimationSteps` steps; a left-button drag in
// any other direction restores the automatic ranges; a right-button drag pans both ways.
//
// User-interface thread only, like every widget.
class TChartView : public QChartView {
    Q_OBJECT
public:
    static constexpr int kZoomAnimationSteps = 8;

    explicit TChartView(QWidget* parent = nullptr);
    ~TChartView() override;

    // The traces, owned by the chart for the view's lifetime. Sound_pressure lies on the left
    // axis, Current and Force on the right one; all three share the bottom axis.
    QLineSeries* Sound_pressure() const { return soundPressure_; }
    QLineSeries* Current() const { return current_; }
    QLineSeries* Force() const { return force_; }

    QValueAxis* bottomAxis() const { return bottomAxis_; }
    QValueAxis* leftAxis() const { return leftAxis_; }
    QValueAxis* rightAxis() const { return rightAxis_; }

    QString leftAxisTitle() const;
    void setLeftAxisTitle(const QString& title);
    QString rightAxisTitle() const;
    void setRightAxisTitle(const QString& title);

    // The notice in the chart's foot line.
    QString footText() const;

    // True once the user has zoomed or panned, until the automatic ranges are restored.
    bool hasFixedRanges() const { return rangesFixed_; }
    // True while a zoom is still moving the axes towards the dragged rectangle.
    bool isZoomAnimating() const { return zoomTimer_.isActive(); }
    // Ends any zoom and fits every axis to its series' points again, at once.
    void restoreAutomaticRanges();

    // Groups the changes of one command: while a Changes exists, point changes only mark the
    // automatic ranges stale and title changes only mark the layout stale; the last one to go fits
    // the ranges and lays the chart out once, so the repaint that follows is the only one.
    // Without one, every change refits and lays out at once.
    class [[nodiscard]] Changes {
    public:
        explicit Changes(TChartView& view);
        ~Changes();
        Changes(const Changes&) = delete;
        Changes& operator=(const Changes&) = delete;

    private:
        TChartView& view_;
    };

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    enum class Drag { None, Zoom, Pan };

    void buildChart();
    QLineSeries* addTrace(const QString& objectName, const QString& legendTitle, const QColor& colour,
                          QValueAxis* valueAxis);
    QValueAxis* addAxis(Qt::Alignment side, bool gridVisible);
    void placeFoot();
    void setAxisTitle(QValueAxis* axis, const QString& title);

    void pointsChanged();
    tessary::chart::AxisRanges automaticRanges() const;
    tessary::chart::AxisRanges currentRanges() const;
    void applyRanges(const tessary::chart::AxisRanges& ranges);
    void fitIfAutomatic();
    void settleLayout();

    QPointF chartPosition(const QPoint& viewportPosition) const;
    Qt::MouseButton dragButton() const;
    void endDrag();
    void finishZoomAnimation();
    void zoomInto(const QRectF& chartRect);
    void advanceZoom();
    void panBy(const QPointF& chartOffset);

    QLineSeries* soundPressure_ = nullptr;
    QLineSeries* current_ = nullptr;
    QLineSeries* force_ = nullptr;
    QValueAxis* bottomAxis_ = nullptr;
    QValueAxis* leftAxis_ = nullptr;
    QValueAxis* rightAxis_ = nullptr;
    QGraphicsSimpleTextItem* foot_ = nullptr;
    QRubberBand* rubberBand_ = nullptr;

    bool rangesFixed_ = false;
    int openChanges_ = 0;
    bool rangesStale_ = false;
    bool layoutStale_ = false;

    Drag drag_ = Drag::None;
    QPoint dragStart_;                                // viewport coordinates
    tessary::chart::AxisRanges rangesAtDragStart_;    // what a pan moves from

    QTimer zoomTimer_;
    int zoomStep_ = 0;
    tessary::chart::AxisRanges zoomFrom_;
    tessary::chart::AxisRanges zoomTo_;
};
