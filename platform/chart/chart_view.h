// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The chart component: Qt Charts plus the behaviours the program's chart needs that Qt Charts
// lacks (automatic ranges per axis, rectangle zoom with restore, right-button panning).
#pragma once

#include "platform/chart/axis_ranges.h"
#include "platform/chart/chart_look.h"
#include "platform/chart/gesture_chart_view.h"

#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include <array>

class QGraphicsSimpleTextItem;

// A chart of three traces on a shared bottom axis and two value axes. What it shows besides the
// data (texts, fonts, colours) comes from a ChartLook given with setLook(); until then it has
// the structure only. While the user has not zoomed or panned, each axis spans the points of the series on it and follows every change
// of those points; a zoom or a pan fixes the ranges until the user restores them.
//
// The mouse is that of every chart (see TGestureChartView), the automatic ranges being the home
// ranges a restore returns to. The context menu holds "Save picture...", which asks the window to
// save through savePictureRequested().
//
// User-interface thread only, like every widget.
class TChartView : public TGestureChartView {
    Q_OBJECT
public:
    explicit TChartView(QWidget* parent = nullptr);
    ~TChartView() override;

    // Titles, fonts and colours of the chart, the legend, the bottom axis, the foot line and the
    // three traces, whose value axes it also chooses.
    void setLook(const tessary::chart::ChartLook& look);

    // The traces, owned by the chart for the view's lifetime, in the look's order; all three
    // share the bottom axis.
    QLineSeries* Sound_pressure() const { return traces_[0]; }
    QLineSeries* Current() const { return traces_[1]; }
    QLineSeries* Force() const { return traces_[2]; }

    QValueAxis* bottomAxis() const { return bottomAxis_; }
    QValueAxis* leftAxis() const { return leftAxis_; }
    QValueAxis* rightAxis() const { return rightAxis_; }

    QString leftAxisTitle() const;
    void setLeftAxisTitle(const QString& title);
    QString rightAxisTitle() const;
    void setRightAxisTitle(const QString& title);

    // The notice in the chart's foot line.
    QString footText() const;

    // Ends any zoom and fits every axis to its series' points again, at once.
    void restoreAutomaticRanges() { restoreHomeRanges(); }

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

signals:
    void savePictureRequested();

protected:
    tessary::chart::AxisRanges shownRanges() const override;
    void showRanges(const tessary::chart::AxisRanges& ranges) override;
    tessary::chart::AxisRanges homeRanges() const override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildChart();
    QLineSeries* addTrace();
    QValueAxis* addAxis(Qt::Alignment side, bool gridVisible);
    void styleTrace(QLineSeries* series, const tessary::chart::TraceLook& look);
    void placeFoot();
    void setAxisTitle(QValueAxis* axis, const QString& title);

    void pointsChanged();
    tessary::chart::AxisRanges automaticRanges() const;
    void fitIfAutomatic();
    void settleLayout();

    std::array<QLineSeries*, 3> traces_ = {};
    // The value axis of each trace; until a look says otherwise all three are on the left.
    std::array<tessary::chart::ValueAxis, 3> traceAxes_ = {};
    QValueAxis* bottomAxis_ = nullptr;
    QValueAxis* leftAxis_ = nullptr;
    QValueAxis* rightAxis_ = nullptr;
    QGraphicsSimpleTextItem* foot_ = nullptr;

    int openChanges_ = 0;
    bool rangesStale_ = false;
    bool layoutStale_ = false;
};
