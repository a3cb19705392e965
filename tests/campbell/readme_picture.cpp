// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the run-up window after the standard run-up (demo 1's control, 300 to 4000 rpm in
// 12 s) into a PNG, for the README:
//   QT_QPA_PLATFORM=offscreen build/release/tests/campbell/campbell_readme_picture docs/screenshot-runup.png
#include "demo/run_up_controller.h"
#include "sim/demo_catalogue.h"
#include "sim/demo_model.h"
#include "sim/run_up.h"
#include "ui/campbell.h"

#include <QApplication>
#include <QPixmap>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: campbell_readme_picture PICTURE.png\n");
        return 2;
    }
    const tessary::sim::DemoModel model;
    TFcampbell window;
    window.resize(1000, 700);
    window.showResult(
        tessary::recordRunUp(tessary::sim::computeRunUp(model, tessary::sim::demoDefinition(1).point.control)));
    window.show();
    QApplication::processEvents();
    if (!window.grab().save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "could not write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
