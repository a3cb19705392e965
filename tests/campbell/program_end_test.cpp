// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Closing the main window ends the program with status 0, whatever else is open: the explorer,
// the spectrum window, the compare window and the run-up window (its run-up under way or finished).
#include "campbell/positioned_sound_service.h"
#include "demo/run_up_controller.h"
#include "support/find_control.h"
#include "support/modal_catcher.h"
#include "support/program_in_folder.h"
#include "ui/campbell.h"
#include "ui/campbell_presenter.h"
#include "ui/explore.h"
#include "ui/lyd1.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

namespace tessary {
namespace {

using testing::control;

constexpr int kPatience = 60000;  // ms: a safety net for a program that does not end
constexpr int kNotEnded = 99;

sim::RunUpSettings shortRunUp(double seconds)
{
    sim::RunUpSettings settings;
    settings.sweep.startSpeed = 1000.0;
    settings.sweep.endSpeed = 2000.0;
    settings.sweep.duration = seconds;
    return settings;
}

struct OpenRunUp {
    const char* name;
    double sweepSeconds;
    bool waitForIt;
};

class ProgramEnd : public ::testing::TestWithParam<OpenRunUp> {};

TEST_P(ProgramEnd, ClosingTheMainWindowEndsTheEventLoopWithStatusZero)
{
    testing::PositionedSoundService service;
    testing::ModalCatcher catcher;
    testing::ProgramInFolder program;
    ASSERT_TRUE(program.entered());
    program.start(service);
    TFDEMOSOUND& window = program.window();
    window.show();  // runs the start-up loading: an empty folder, nothing to load

    control<QAction>(window, "Showspectrum1")->trigger();
    control<QAction>(window, "Compare1")->trigger();
    control<QAction>(window, "Explore1")->trigger();
    auto* explorer = window.findChild<TFexplore*>();
    ASSERT_NE(explorer, nullptr);
    explorer->setRunUpSettings(shortRunUp(GetParam().sweepSeconds));
    QSignalSpy finished(&explorer->runUp().controller(), &RunUpController::finished);
    control<QPushButton>(*explorer, "runUpButton")->click();
    ASSERT_NE(explorer->runUp().window(), nullptr);
    if (GetParam().waitForIt) {
        ASSERT_TRUE(finished.wait(kPatience));
    }

    QTimer::singleShot(0, &window, [&window] { window.close(); });
    QTimer failsafe;
    failsafe.setSingleShot(true);
    QObject::connect(&failsafe, &QTimer::timeout, [] { QCoreApplication::exit(kNotEnded); });
    failsafe.start(kPatience);
    EXPECT_EQ(QApplication::exec(), 0);
    // Ending the program joins every worker, the run-up's among them.
    program.end();
}

INSTANTIATE_TEST_SUITE_P(WithARunUpWindow, ProgramEnd,
                         ::testing::Values(OpenRunUp{"UnderWay", 60.0, false}, OpenRunUp{"Finished", 0.3, true}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace tessary
