// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// run_up_memory [RUN-UPS]      (default 10)
//
// The program's resident memory over repeated run-ups: the real main window and explorer, the
// standard run-up (300 to 4000 rpm in 12 s) started again and again from the explorer, each
// waited for, then the run-up window closed. Prints the resident memory before the first run-up,
// its highest value while run-ups are computed and shown, after each, and after the run-up window
// has closed. Goal: at most 120 MB during a run-up, and within 15 MB of the figure before the
// first once its window has closed.
#include "app/application.h"
#include "demo/run_up_controller.h"
#include "bench/support/resident_memory.h"
#include "support/silent_sound_service.h"
#include "ui/campbell.h"
#include "ui/campbell_presenter.h"
#include "ui/explore.h"
#include "ui/lyd1.h"

#include <QAction>
#include <QApplication>
#include <QEventLoop>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

double residentMiB()
{
    return double(tessary::bench::residentKiB()) / 1024.0;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    tessary::prepareApplicationObject();
    const int runUps = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;

    tessary::testing::SilentSoundService service;
    tessary::Application program(service);
    program.mainWindow().findChild<QAction*>(QStringLiteral("Explore1"))->trigger();
    auto* explorer = program.mainWindow().findChild<TFexplore*>();
    tessary::RunUpPresenter& runUp = explorer->runUp();
    QApplication::processEvents();

    const double before = residentMiB();
    double highest = before;
    QObject::connect(&runUp.controller(), &tessary::RunUpController::progressed,
                     [&highest] { highest = std::max(highest, residentMiB()); });
    std::printf("resident memory, MB (standard run-up, demo 1's control)\n");
    std::printf("%-34s %7.1f\n", "explorer open, before the first", before);
    for (int i = 1; i <= runUps; ++i) {
        QEventLoop wait;
        QObject::connect(&runUp.controller(), &tessary::RunUpController::finished, &wait, &QEventLoop::quit);
        explorer->startRunUp();
        wait.exec();
        QApplication::processEvents();
        const double after = residentMiB();
        highest = std::max(highest, after);
        std::printf("after run-up %-21d %7.1f\n", i, after);
    }
    runUp.window()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    const double closed = residentMiB();
    std::printf("%-34s %7.1f\n", "highest during the run-ups", highest);
    std::printf("%-34s %7.1f (%+.1f against before)\n", "run-up window closed", closed, closed - before);
    std::printf("goal: highest <= 120 MB, closed within 15 MB of before\n");
    return highest <= 120.0 && closed - before <= 15.0 ? 0 : 1;
}
