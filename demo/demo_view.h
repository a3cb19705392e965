// The controls of the main window that the commands write their results into.
#pragma once

class QListWidget;
class QLabel;
class TChartView;

namespace tessary {

struct DemoView {
    QListWidget* reportList = nullptr;  // ListBox1
    QLabel* levelReadOut = nullptr;     // Panel2
    TChartView* chart = nullptr;        // Chart1
};

}  // namespace tessary
