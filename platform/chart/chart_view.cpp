#include "chart_view.h"

TChartView::TChartView(QWidget* parent) : QChartView(parent) {}
