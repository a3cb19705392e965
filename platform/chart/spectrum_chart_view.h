// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A chart over a logarithmic frequency axis (Hz) and a linear level axis (dB), with the mouse of
// the main chart: a left-button drag from upper left to lower right zooms into the dragged
// rectangle, a left-button drag in any other direction restores the home ranges, a right-button
// drag pans both ways. A right click without a drag opens the context menu (Save picture...,
// Copy data). Moving the mouse over the plot area reports the frequency and level under it.
//
// The series are the window's: it adds them with addSeries(), which puts them on both axes.
//
// User-interface thread only, like every widget.
#pragma once

#include <QtCharts/QChartView>
#include <QtCharts/QLogValueAxis>
#include <QtCharts/QValueAxis>

class QAbstractSeries;
class QMenu;
class QRubberBand;

class TSpectrumChartView : public QChartView {
    Q_OBJECT
public:
    explicit TSpectrumChartView(QWidget* parent = nullptr);
    ~TSpectrumChartView() override;

    QLogValueAxis* frequencyAxis() const { return frequencyAxis_; }
    QValueAxis* levelAxis() const { return levelAxis_; }

    // Joins a series to the chart on both axes; the chart owns it from then on.
    void addSeries(QAbstractSeries* series);

    // The ranges shown until the user zooms or pans, and again when they restore them.
    void setHomeRanges(double fromHz, double toHz, double minLevel, double maxLevel);
    // True once the user has zoomed or panned, until the home ranges are restored.
    bool hasFixedRanges() const { return rangesFixed_; }
    void restoreHomeRanges();

signals:
    void savePictureRequested();
    void copyDataRequested();
    // The frequency (Hz) and level (dB) under the mouse, while it is over the plot area.
    void pointedAt(double frequency, double level);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    enum class Drag { None, Zoom, Pan };

    QPointF chartPosition(const QPoint& viewportPosition) const;
    void endDrag();

    QLogValueAxis* frequencyAxis_ = nullptr;
    QValueAxis* levelAxis_ = nullptr;
    QRubberBand* rubberBand_ = nullptr;
    QMenu* menu_ = nullptr;
    double homeFrom_ = 20.0, homeTo_ = 20000.0, homeMin_ = 0.0, homeMax_ = 100.0;
    bool rangesFixed_ = false;

    Drag drag_ = Drag::None;
    QPoint dragStart_;  // viewport coordinates
    QPoint lastPan_;    // where the pan has moved the chart to so far
};
