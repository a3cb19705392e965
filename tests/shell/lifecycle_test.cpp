// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up creates the four windows in order; both ways of ending leave with status 0.
#include "support/find_control.h"
#include "app/application.h"
#include "support/silent_sound_service.h"
#include "ui/aboutlyd.h"
#include "ui/init.h"
#include "ui/lyd1.h"
#include "ui/Umodel.h"

#include <QApplication>
#include <QAction>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdlib>

using tessary::testing::control;

namespace {

// Runs the program's start-up in a child process, with `action` queued for the event loop, and
// ends the child with the loop's exit status.
template <class Action>
[[noreturn]] void runProgramThen(Action action)
{
    QTemporaryDir emptyFolder;
    QDir::setCurrent(emptyFolder.path());
    tessary::testing::SilentSoundService service;
    tessary::Application program(service);
    // The start-up loading paints its progress window and may run timers meanwhile: act only
    // once the main window is up.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (program.mainWindow().isVisible()) {
            poll.stop();
            action(program.mainWindow());
        }
    });
    poll.start(10);
    std::exit(program.run() == 0 ? 0 : 3);
}

}  // namespace

TEST(Lifecycle, AfterStartUpTheWindowsExistAndOnlyTheMainWindowIsVisible)
{
    QTemporaryDir emptyFolder;
    ASSERT_TRUE(QDir::setCurrent(emptyFolder.path()));
    tessary::testing::SilentSoundService service;
    tessary::Application program(service);
    TFDEMOSOUND& main = program.mainWindow();
    EXPECT_FALSE(main.isVisible());
    main.showMaximized();
    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(main.windowTitle(), "Tessary");
    EXPECT_TRUE(main.windowState() & Qt::WindowMaximized);
    int visibleTopLevels = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && qobject_cast<QMainWindow*>(w) == nullptr && !w->inherits("QMenu"))
            ++visibleTopLevels;
    EXPECT_EQ(visibleTopLevels, 0) << "model window, About box and progress window stay hidden";
    for (const auto& dataSet : main.dataSets())
        ASSERT_NE(dataSet, nullptr);
    main.hide();
}

// The main window knows neither window: the application shows them when the menu asks.
TEST(Lifecycle, TheMenuShowsTheModelWindowAndTheAboutBoxModally)
{
    QTemporaryDir emptyFolder;
    ASSERT_TRUE(QDir::setCurrent(emptyFolder.path()));
    tessary::testing::SilentSoundService service;
    tessary::Application program(service);
    struct Case {
        const char* item;
        const char* window;
    };
    for (const Case& c : {Case{"Showmodel1", "TFmodel"}, Case{"About2", "TAboutBox"}}) {
        SCOPED_TRACE(c.item);
        QString shown;
        // Runs inside the window's own event loop, which only a modal showing has.
        QTimer::singleShot(0, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                shown = QString::fromLatin1(modal->metaObject()->className());
                modal->close();
            }
        });
        control<QAction>(program.mainWindow(), c.item)->trigger();
        EXPECT_EQ(shown, c.window);
    }
}

TEST(LifecycleDeathTest, ExitFromTheMenuEndsTheProcessWithStatusZero)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(runProgramThen([](TFDEMOSOUND& main) { control<QAction>(main, "exit1")->trigger(); }),
                ::testing::ExitedWithCode(0), "");
}

TEST(LifecycleDeathTest, ClosingTheMainWindowEndsTheProcessWithStatusZero)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(runProgramThen([](TFDEMOSOUND& main) { main.close(); }), ::testing::ExitedWithCode(0), "");
}
