// The chart component: Qt Charts plus the behaviours the program's chart needs that Qt Charts
// lacks (automatic ranges per axis, rectangle zoom with restore, right-button panning).
#pragma once

#include <QtCharts/QChartView>

class TChartView : public QChartView {
    Q_OBJECT
public:
    explicit TChartView(QWidget* parent = nullptr);
};
