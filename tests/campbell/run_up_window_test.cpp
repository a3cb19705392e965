// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The run-up command shown in its window: progress, result and the sound saved as it was played;
// closing the window cancels the run-up and lets go of what it held; the cursor's timer runs only
// while the run-up's sound moves.
#include "ui/campbell_presenter.h"

#include "campbell/positioned_sound_service.h"
#include "demo/sound_player.h"
#include "sim/demo_catalogue.h"
#include "ui/campbell.h"
#include "ui/campbell_diagram.h"

#include <QAccessible>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace tessary {
namespace {

using testing::PositionedSoundService;

constexpr int kPatience = 60000;  // ms: a safety net for a hung worker, not a timing assertion

sim::RunUpSettings shortRunUp(double seconds = 0.3)
{
    sim::RunUpSettings settings;
    settings.sweep.startSpeed = 1000.0;
    settings.sweep.endSpeed = 2000.0;
    settings.sweep.duration = seconds;
    return settings;
}

class RunUpWindowTest : public ::testing::Test {
protected:
    void start(const sim::RunUpSettings& settings = shortRunUp())
    {
        presenter.start(sim::demoDefinition(1).point.control, {}, settings);
    }
    template <class Control>
    Control* control(const char* name)
    {
        return presenter.window()->findChild<Control*>(QString::fromLatin1(name));
    }

    PositionedSoundService service;
    SoundPlayer player{service};
    QWidget mainWindow;
    RunUpPresenter presenter{player, &mainWindow};
    QSignalSpy finished{&presenter.controller(), &RunUpController::finished};
};

TEST_F(RunUpWindowTest, AFinishedRunUpIsShownAndItsSoundIsSavedAsItWasPlayed)
{
    start();
    ASSERT_NE(presenter.window(), nullptr);
    EXPECT_TRUE(presenter.window()->isVisible());
    EXPECT_EQ(presenter.window()->parentWidget(), &mainWindow) << "it stays with the main window";
    EXPECT_TRUE(control<QProgressBar>("progressBar")->isVisible());
    ASSERT_TRUE(finished.wait(kPatience));
    ASSERT_TRUE(finished.front().front().toBool());

    ASSERT_NE(presenter.window()->diagram(), nullptr);
    EXPECT_LT(presenter.window()->diagram()->lowestSpeed(), 1200.0);
    EXPECT_GT(presenter.window()->diagram()->highestSpeed(), 1700.0);
    EXPECT_FALSE(control<QProgressBar>("progressBar")->isVisible());
    EXPECT_TRUE(control<QPushButton>("saveSoundButton")->isEnabled());

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("runup.wav"));
    presenter.window()->saveSound(path);
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    ASSERT_EQ(service.requests.size(), 1);
    EXPECT_EQ(saved.readAll(), service.requests.front().image);
}

TEST_F(RunUpWindowTest, ClosingTheWindowCancelsTheRunUpAndLetsGoOfTheWindow)
{
    start(shortRunUp(60.0));  // minutes of work if the cancellation did not get through
    QPointer<TFcampbell> window = presenter.window();
    ASSERT_TRUE(window);
    window->close();
    ASSERT_TRUE(finished.wait(kPatience));
    EXPECT_FALSE(finished.front().front().toBool());
    EXPECT_TRUE(service.requests.isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull()) << "the window, and the run-up it held, are gone";
    EXPECT_EQ(presenter.window(), nullptr);

    // The next run-up opens a new window.
    start();
    ASSERT_NE(presenter.window(), nullptr);
    EXPECT_TRUE(presenter.window()->isVisible());
    ASSERT_TRUE(finished.wait(kPatience));
    EXPECT_TRUE(finished.back().front().toBool());
}

TEST_F(RunUpWindowTest, AFailedRunUpSaysWhyInTheStatusLine)
{
    sim::RunUpSettings broken = shortRunUp();
    broken.windowSamples = 1000;  // not a power of two
    start(broken);
    ASSERT_TRUE(finished.wait(kPatience));
    EXPECT_TRUE(control<QLabel>("statusLabel")->text().contains(QStringLiteral("power of two")));
    EXPECT_FALSE(control<QPushButton>("cancelButton")->isVisible());
}

// Esc closes the window as the title bar's button does; a screen reader finds the progress bar
// and the diagram by name, and the diagram says what it shows.
TEST_F(RunUpWindowTest, EscClosesTheWindowAndItsPartsAreNamed)
{
    start(shortRunUp(60.0));
    QPointer<TFcampbell> window = presenter.window();
    for (const char* name : {"progressBar", "diagramView"}) {
        QAccessibleInterface* node =
            QAccessible::queryAccessibleInterface(window->findChild<QWidget*>(QString::fromLatin1(name)));
        ASSERT_NE(node, nullptr);
        EXPECT_FALSE(node->text(QAccessible::Name).isEmpty()) << name;
    }
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(window->findChild<QWidget*>(QStringLiteral("diagramView")))
                    ->text(QAccessible::Description)
                    .contains(QStringLiteral("speed")));

    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.data()));
    QTest::keyClick(window.data(), Qt::Key_Escape);
    ASSERT_TRUE(finished.wait(kPatience));
    EXPECT_FALSE(finished.front().front().toBool()) << "closed while computing: cancelled";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

// No timer runs while nothing moves: the cursor's timer stops once the run-up's sound has ended
// or another sound (Stop included) has replaced it, and not before the sound has begun.
TEST_F(RunUpWindowTest, TheCursorTimerRunsOnlyWhileTheRunUpsSoundCanMove)
{
    struct Case {
        const char* name;
        std::function<void()> leave;
    };
    const Case cases[]{
        {"Stop", [&] { player.StopSound(); }},
        {"the sound's end", [&] { service.position = -1.0; }},
        {"a position past the sound", [&] { service.position = 5.0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        service.position = -1.0;  // the sound has not begun
        start();
        ASSERT_TRUE(finished.wait(kPatience));
        TFcampbell& window = *presenter.window();
        EXPECT_TRUE(window.followsPlayback());
        window.followPlayback();
        EXPECT_TRUE(window.followsPlayback()) << "waiting for the sound to begin";
        EXPECT_FALSE(window.cursorSpeed());

        service.position = 0.1;
        window.followPlayback();
        EXPECT_TRUE(window.cursorSpeed());
        EXPECT_TRUE(window.followsPlayback());

        c.leave();
        window.followPlayback();
        EXPECT_FALSE(window.cursorSpeed());
        EXPECT_FALSE(window.followsPlayback());
        window.hide();
        window.show();
        EXPECT_FALSE(window.followsPlayback()) << "showing the window again starts nothing";
    }
}

}  // namespace
}  // namespace tessary
