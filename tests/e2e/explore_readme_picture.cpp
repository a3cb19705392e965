// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Not a test: makes the README's picture of the explorer beside the main window, started from
// demo 9 with the zero-voltage loop ticked, from a generated demo folder; and prints the levels
// the README's tries of the explorer give.
//
//   explore_readme_picture <demo folder> docs/screenshot-explore.png
#include "sim/demo_model.h"
#include "sim/explore.h"
#include "support/readme_picture.h"
#include "ui/explore.h"
#include "ui/lyd1.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QEventLoop>
#include <QImage>
#include <QPushButton>

#include <cstdio>

namespace {

double levelOf(const tessary::sim::DemoModel& model, tessary::sim::ExploreSettings settings)
{
    return tessary::sim::computeExplore(model, settings)->demo.sound.levelA;
}

// Demo 9 with the loop, and demo 1 at other speeds.
void printTries()
{
    const tessary::sim::DemoModel model;
    tessary::sim::ExploreSettings pulse = tessary::sim::demoSettings(9);
    const double plain = levelOf(model, pulse);
    pulse.zeroVoltageLoop = true;
    const double loop = levelOf(model, pulse);
    std::printf("demo 9 %.1f dB(A), with the zero-voltage loop %.1f dB(A) (%+.1f dB)\n", plain, loop, loop - plain);
    tessary::sim::ExploreSettings current = tessary::sim::demoSettings(1);
    const double at3000 = levelOf(model, current);
    for (double speed : {2700.0, 3400.0}) {
        current.speed = speed;
        const double level = levelOf(model, current);
        std::printf("demo 1 at %.0f rpm %.1f dB(A) (%+.1f dB against %.1f dB(A) at 3000 rpm)\n", speed, level,
                    level - at3000, at3000);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    tessary::testing::preferOffscreenPlatform();
    QApplication app(argc, argv);
    const auto pictures =
        tessary::testing::enterDemoFolder(argc, argv, 1, "explore_readme_picture <demo folder> <picture.png>");
    if (!pictures)
        return 2;
    printTries();

    tessary::testing::ShownProgram program;
    TFDEMOSOUND& window = program.window();
    window.findChild<QPushButton*>(QStringLiteral("Button9"))->click();
    window.findChild<QAction*>(QStringLiteral("Explore1"))->trigger();
    auto* explorer = window.findChild<TFexplore*>();
    // The explorer starts from the demo on show; each result waited for before the next change.
    const auto shown = [explorer](auto&& change) {
        QEventLoop computing;
        QObject::connect(explorer, &TFexplore::resultShown, &computing, &QEventLoop::quit);
        change();
        computing.exec();
    };
    shown([explorer] { explorer->findChild<QCheckBox*>(QStringLiteral("zeroVoltageLoop"))->click(); });
    QCoreApplication::processEvents();

    return tessary::testing::savePicture(tessary::testing::beside(window, *explorer), pictures->front()) ? 0 : 1;
}
