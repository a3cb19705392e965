// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The baseline of the start-up benchmark: what any program with a window like ours pays to come
// up. A bare main window holding one chart view with three 819-point series on two value axes,
// shown maximised; the process leaves from its event loop once the window is up, as the
// benchmark's run of the program does, and tells the benchmark its moments (startup_marks.h).
//
// Given a folder of data files as well, it first does in its show event what the program must do
// at start beyond such a window: show a small progress window, load the eleven data files while
// its bar steps, and hide it. The program cannot start faster than this second baseline.
#include "startup_marks.h"

#include "data/matrix.h"

#include <QApplication>
#include <QMainWindow>
#include <QProgressBar>
#include <QTimer>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

class BaselineWindow : public QMainWindow {
public:
    explicit BaselineWindow(std::string dataFolder) : dataFolder_(std::move(dataFolder)) {}

    // Shown, and the loading, which runs in the show event, is over.
    bool isUp() const { return isVisible() && (dataFolder_.empty() || data_.size() == 11); }

protected:
    void showEvent(QShowEvent* event) override
    {
        QMainWindow::showEvent(event);
        if (!dataFolder_.empty() && !loadStarted_) {
            loadStarted_ = true;
            loadData();
        }
    }

private:
    // What the program's start-up loading cannot leave out: a progress window painted when shown
    // and at each step while the files load on this thread.
    void loadData()
    {
        QWidget progress(nullptr, Qt::Window);
        progress.resize(297, 41);
        auto* bar = new QProgressBar(&progress);
        bar->setGeometry(0, 8, 297, 25);
        bar->setMaximum(11);
        progress.show();
        progress.raise();
        bar->repaint();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        for (int n = 1; n <= 11; ++n) {
            bar->setValue(n);
            auto matrix = std::make_unique<TMatrix>(4, 8192);
            matrix->LoadFromFile(dataFolder_ + "/demo" + std::to_string(n) + ".mat");
            data_.push_back(std::move(matrix));
        }
        progress.hide();
    }

    std::string dataFolder_;
    bool loadStarted_ = false;
    std::vector<std::unique_ptr<TMatrix>> data_;
};

}  // namespace

int main(int argc, char** argv)
{
    using namespace tessary::bench;
    StartupMarks marks(argc > 1 ? std::atoi(argv[1]) : -1);
    QApplication app(argc, argv);
    marks.set(kApplicationObjectMade);
    BaselineWindow window(argc > 2 ? argv[2] : "");
    auto* chart = new QChart;
    auto* time = new QValueAxis;
    auto* value = new QValueAxis;
    chart->addAxis(time, Qt::AlignBottom);
    chart->addAxis(value, Qt::AlignLeft);
    for (int trace = 0; trace < 3; ++trace) {
        auto* series = new QLineSeries;
        QList<QPointF> points;
        for (int i = 1; i <= 819; ++i)
            points.append({i * 0.1, std::sin(i * 0.05 + trace)});
        series->replace(points);
        chart->addSeries(series);
        series->attachAxis(time);
        series->attachAxis(value);
    }
    window.setCentralWidget(new QChartView(chart));
    marks.set(kWindowsBuilt);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (window.isUp()) {
            marks.set(kMainWindowShown);
            QApplication::quit();
        }
    });
    poll.start(0);
    window.showMaximized();
    return QApplication::exec();
}
