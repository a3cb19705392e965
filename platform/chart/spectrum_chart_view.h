// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A chart over a logarithmic frequency axis (Hz) and a linear level axis (dB), with the mouse of
// every chart (see TGestureChartView): zoom, restore and pan work on the logarithm of the
// frequency, so a zoom shows the dragged rectangle and a pan keeps the frequency under the
// pointer. The context menu holds Save picture... and Copy data. Moving the mouse over the plot
// area reports the frequency and level under it. A left-button drag along the frequency axis's
// labels, below the plot area, marks a span of frequencies; a left click in the plot area (no
// drag) reports where it was.
//
// The series are the window's: it adds them with addSeries(), which puts them on both axes.
//
// User-interface thread only, like every widget.
#pragma once

#include "platform/chart/gesture_chart_view.h"

#include <QPen>
#include <QStringList>
#include <QtCharts/QLogValueAxis>
#include <QtCharts/QValueAxis>

#include <map>
#include <optional>

class QAbstractSeries;
class QGraphicsEllipseItem;
class QGraphicsLineItem;
class QGraphicsRectItem;
class QGraphicsSimpleTextItem;

class TSpectrumChartView : public TGestureChartView {
    Q_OBJECT
public:
    explicit TSpectrumChartView(QWidget* parent = nullptr);
    ~TSpectrumChartView() override;

    // The axis the series are drawn on. Its own labels would show only powers of ten, none when
    // zoomed within a decade: the view labels it itself, with values that suit the span in view
    // (logAxisTicks), and these are the labels it shows now.
    QLogValueAxis* frequencyAxis() const { return frequencyAxis_; }
    QStringList frequencyLabels() const;
    QValueAxis* levelAxis() const { return levelAxis_; }

    // Joins a series to the chart on both axes; the chart owns it from then on.
    void addSeries(QAbstractSeries* series);
    // Takes a series out of the chart, its legend entry with it; `owner` owns it from then on.
    void removeSeries(QAbstractSeries* series, QObject* owner);

    // Vertical lines across the plot area at the frequencies in view, drawn in `pen` over the
    // series. Each runs from the plot's bottom edge up, so its dashes start
    // there and keep their rhythm whatever the window's size. A call replaces its group's lines.
    void setVerticalLines(const QString& group, const QList<double>& frequencies, const QPen& pen);
    QList<double> verticalLines(const QString& group) const;

    // A ring around one point (frequency, level) of the plot, or none.
    void setMark(std::optional<QPointF> point);
    std::optional<QPointF> mark() const { return mark_; }

    // A band of frequencies shaded across the plot area (lower, upper in Hz), or none.
    void setShadedBand(std::optional<std::pair<double, double>> band);
    std::optional<std::pair<double, double>> shadedBand() const { return shadedBand_; }

    // The ranges shown until the user zooms or pans, and again when they restore them.
    void setHomeRanges(double fromHz, double toHz, double minLevel, double maxLevel);
    using TGestureChartView::restoreHomeRanges;

signals:
    void savePictureRequested();
    void copyDataRequested();
    // The frequency (Hz) and level (dB) under the mouse, while it is over the plot area.
    void pointedAt(double frequency, double level);
    // A drag along the frequency axis, from the frequency pressed to the one under the pointer:
    // while it goes, and once more with `finished` at the release.
    void frequencyAxisDragged(double from, double to, bool finished);
    // A left click in the plot area, at the frequency and level clicked.
    void plotClicked(double frequency, double level);

protected:
    tessary::chart::AxisRanges shownRanges() const override;
    void showRanges(const tessary::chart::AxisRanges& ranges) override;
    tessary::chart::AxisRanges homeRanges() const override;
    void hovered(const QPointF& chartPosition) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct LineGroup {
        QList<double> frequencies;
        QPen pen;
        QList<QGraphicsLineItem*> items;  // the chart's children
    };

    void labelFrequencies(double fromHz, double toHz);
    QPointF positionOf(double frequency, double level) const;
    double frequencyAt(const QPoint& viewportPosition) const;
    bool onFrequencyLabels(const QPoint& viewportPosition) const;
    void placeOverlays();
    void placeLegend();

    struct FrequencyLabel {
        double frequency;
        QGraphicsSimpleTextItem* text;  // the chart's child
        QGraphicsLineItem* gridLine;    // the chart's child
    };

    QLogValueAxis* frequencyAxis_ = nullptr;
    QList<FrequencyLabel> frequencyLabels_;
    QGraphicsSimpleTextItem* frequencyTitle_ = nullptr;
    QValueAxis* levelAxis_ = nullptr;
    std::map<QString, LineGroup> lineGroups_;
    QGraphicsEllipseItem* markItem_ = nullptr;
    std::optional<QPointF> mark_;
    QGraphicsRectItem* bandItem_ = nullptr;
    std::optional<std::pair<double, double>> shadedBand_;
    std::optional<double> axisDragFrom_;  // Hz, while a drag along the frequency axis goes
    std::optional<QPoint> clickAt_;       // a left press in the plot area, until it moves away
    double homeFrom_ = 20.0, homeTo_ = 20000.0, homeMin_ = 0.0, homeMax_ = 100.0;
};
