// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The baseline of the start-up benchmark: what any program with a window like ours pays to come
// up. A bare main window holding one chart view with three 819-point series on two value axes,
// shown maximised; the process leaves from its event loop once the window is up, as the
// benchmark's run of the program does, and tells the benchmark its moments (startup_marks.h).
#include "startup_marks.h"

#include <QApplication>
#include <QMainWindow>
#include <QTimer>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include <cmath>
#include <cstdlib>

int main(int argc, char** argv)
{
    using namespace tessary::bench;
    StartupMarks marks(argc > 1 ? std::atoi(argv[1]) : -1);
    QApplication app(argc, argv);
    marks.set(kApplicationObjectMade);
    QMainWindow window;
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
        if (window.isVisible()) {
            marks.set(kMainWindowShown);
            QApplication::quit();
        }
    });
    poll.start(0);
    window.showMaximized();
    return QApplication::exec();
}
