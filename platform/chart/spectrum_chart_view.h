// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A chart over a logarithmic frequency axis (Hz) and a linear level axis (dB), with the mouse of
// every chart (see TGestureChartView): zoom, restore and pan work on the logarithm of the
// frequency, so a zoom shows the dragged rectangle and a pan keeps the frequency under the
// pointer. The context menu holds Save picture... and Copy data. Moving the mouse over the plot
// area reports the frequency and level under it.
//
// The series are the window's: it adds them with addSeries(), which puts them on both axes.
//
// User-interface thread only, like every widget.
#pragma once

#include "platform/chart/gesture_chart_view.h"

#include <QtCharts/QCategoryAxis>
#include <QtCharts/QLogValueAxis>
#include <QtCharts/QValueAxis>

class QAbstractSeries;

class TSpectrumChartView : public TGestureChartView {
    Q_OBJECT
public:
    explicit TSpectrumChartView(QWidget* parent = nullptr);
    ~TSpectrumChartView() override;

    // The axis the series are drawn on. Its own labels show only powers of ten, so it shows none;
    // frequencyLabels() labels it instead, with values that suit the span in view.
    QLogValueAxis* frequencyAxis() const { return frequencyAxis_; }
    QCategoryAxis* frequencyLabels() const { return frequencyLabels_; }
    QValueAxis* levelAxis() const { return levelAxis_; }

    // Joins a series to the chart on both axes; the chart owns it from then on.
    void addSeries(QAbstractSeries* series);

    // The ranges shown until the user zooms or pans, and again when they restore them.
    void setHomeRanges(double fromHz, double toHz, double minLevel, double maxLevel);
    using TGestureChartView::restoreHomeRanges;

signals:
    void savePictureRequested();
    void copyDataRequested();
    // The frequency (Hz) and level (dB) under the mouse, while it is over the plot area.
    void pointedAt(double frequency, double level);

protected:
    tessary::chart::AxisRanges shownRanges() const override;
    void showRanges(const tessary::chart::AxisRanges& ranges) override;
    tessary::chart::AxisRanges homeRanges() const override;
    void hovered(const QPointF& chartPosition) override;

private:
    void labelFrequencies(double fromHz, double toHz);

    QLogValueAxis* frequencyAxis_ = nullptr;
    QCategoryAxis* frequencyLabels_ = nullptr;  // over the logarithm of the frequency
    QValueAxis* levelAxis_ = nullptr;
    double homeFrom_ = 20.0, homeTo_ = 20000.0, homeMin_ = 0.0, homeMax_ = 100.0;
};
