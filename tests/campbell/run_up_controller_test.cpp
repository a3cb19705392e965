// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The run-up command: computed in a worker, shown, played once through the player; cancelled,
// failed and abandoned run-ups leave the last result and make no sound request; the cursor follows
// only the run-up's own sound.
#include "demo/run_up_controller.h"

#include "campbell/positioned_sound_service.h"
#include "demo/sound_player.h"
#include "sim/demo_catalogue.h"
#include "ui/campbell.h"
#include "ui/campbell_diagram.h"

#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace tessary {
namespace {

using testing::PositionedSoundService;

constexpr int kPatience = 60000;  // ms: a safety net for a hung worker, not a timing assertion

sim::RunUpSettings shortRunUp()
{
    sim::RunUpSettings settings;
    settings.sweep.startSpeed = 1000.0;
    settings.sweep.endSpeed = 2000.0;
    settings.sweep.duration = 0.3;
    return settings;
}

const sim::ControlSettings& standardControl()
{
    return sim::demoDefinition(1).point.control;
}

QString statusOf(TFcampbell& window)
{
    return window.findChild<QLabel*>(QStringLiteral("statusLabel"))->text();
}

TEST(RunUpControllerTest, AFinishedRunUpIsShownAndItsSoundPlaysOnceFromMemory)
{
    PositionedSoundService service;
    SoundPlayer player(service);
    RunUpController controller(player);
    QSignalSpy finished(&controller, &RunUpController::finished);
    controller.start(standardControl(), {}, shortRunUp());
    EXPECT_TRUE(controller.computing());
    EXPECT_TRUE(controller.window().isVisible());
    ASSERT_TRUE(finished.wait(kPatience));
    EXPECT_TRUE(finished.front().front().toBool());
    EXPECT_FALSE(controller.computing());

    ASSERT_NE(controller.window().diagram(), nullptr);
    EXPECT_LT(controller.window().diagram()->lowestSpeed(), 1200.0);
    EXPECT_GT(controller.window().diagram()->highestSpeed(), 1700.0);
    ASSERT_EQ(service.requests.size(), 1);
    const auto& request = service.requests.front();
    EXPECT_EQ(request.flags, sound::SND_ASYNC | sound::SND_MEMORY) << "played once: no SND_LOOP";
    EXPECT_TRUE(request.image.startsWith("RIFF"));
    EXPECT_EQ(request.address, player.currentImage().data()) << "the player keeps the image the service reads";
    EXPECT_FALSE(controller.window().findChild<QProgressBar*>(QStringLiteral("progressBar"))->isVisible());
}

TEST(RunUpControllerTest, CancelEndsTheWorkerAndKeepsTheLastResult)
{
    PositionedSoundService service;
    SoundPlayer player(service);
    RunUpController controller(player);
    QSignalSpy finished(&controller, &RunUpController::finished);
    controller.start(standardControl(), {}, shortRunUp());
    ASSERT_TRUE(finished.wait(kPatience));
    const CampbellDiagram* shown = controller.window().diagram();

    sim::RunUpSettings longest = shortRunUp();
    longest.sweep.duration = 60.0;  // minutes of work if the cancellation did not get through
    controller.start(standardControl(), {}, longest);
    controller.cancel();
    controller.join();
    ASSERT_TRUE(finished.wait(kPatience));
    EXPECT_FALSE(finished.back().front().toBool());
    EXPECT_EQ(statusOf(controller.window()), QStringLiteral("Run-up cancelled"));
    EXPECT_EQ(controller.window().diagram(), shown);
    EXPECT_EQ(service.requests.size(), 1) << "a cancelled run-up plays nothing";
}

TEST(RunUpControllerTest, ClosingTheWindowCancelsTheRunUpUnderWay)
{
    PositionedSoundService service;
    SoundPlayer player(service);
    RunUpController controller(player);
    QSignalSpy finished(&controller, &RunUpController::finished);
    sim::RunUpSettings longest = shortRunUp();
    longest.sweep.duration = 60.0;
    controller.start(standardControl(), {}, longest);
    controller.window().close();
    ASSERT_TRUE(finished.wait(kPatience));
    EXPECT_FALSE(finished.front().front().toBool());
    EXPECT_TRUE(service.requests.isEmpty());
}

TEST(RunUpControllerTest, AFailedRunUpSaysWhyInTheStatusLine)
{
    PositionedSoundService service;
    SoundPlayer player(service);
    RunUpController controller(player);
    QSignalSpy finished(&controller, &RunUpController::finished);
    sim::RunUpSettings broken = shortRunUp();
    broken.windowSamples = 1000;  // not a power of two
    controller.start(standardControl(), {}, broken);
    ASSERT_TRUE(finished.wait(kPatience));
    EXPECT_FALSE(finished.front().front().toBool());
    EXPECT_TRUE(statusOf(controller.window()).contains(QStringLiteral("power of two")));
    EXPECT_TRUE(service.requests.isEmpty());
}

TEST(RunUpControllerTest, ANewRunUpReplacesTheOneUnderWayAndLeavingJoinsTheWorker)
{
    PositionedSoundService service;
    {
        SoundPlayer player(service);
        RunUpController controller(player);
        QSignalSpy finished(&controller, &RunUpController::finished);
        sim::RunUpSettings longest = shortRunUp();
        longest.sweep.startSpeed = 3000.0;
        longest.sweep.endSpeed = 4000.0;
        longest.sweep.duration = 60.0;
        controller.start(standardControl(), {}, longest);
        controller.start(standardControl(), {}, shortRunUp());
        ASSERT_TRUE(finished.wait(kPatience));
        EXPECT_TRUE(finished.front().front().toBool()) << "only the second run-up reports";
        EXPECT_EQ(finished.size(), 1);
        EXPECT_LT(controller.window().diagram()->highestSpeed(), 2100.0) << "the second run-up is shown";

        controller.start(standardControl(), {}, longest);
    }  // destroyed with a run-up under way
    EXPECT_EQ(service.requests.size(), 1) << "its sound is the player's: no stop request";
}

TEST(RunUpControllerTest, TheCursorFollowsOnlyTheRunUpsOwnSound)
{
    PositionedSoundService service;
    SoundPlayer player(service);
    RunUpController controller(player);
    service.position = 0.2;
    EXPECT_LT(controller.playedSeconds(), 0.0) << "no run-up sound yet";

    QSignalSpy finished(&controller, &RunUpController::finished);
    controller.start(standardControl(), {}, shortRunUp());
    ASSERT_TRUE(finished.wait(kPatience));
    EXPECT_EQ(controller.playedSeconds(), 0.2);
    controller.window().followPlayback();
    EXPECT_TRUE(controller.window().cursorSpeed().has_value());

    // Whatever the player is asked next replaces the run-up's sound, though the service plays on.
    const std::byte other[4]{};
    for (const auto& replace : std::vector<std::function<void()>>{
             [&] { player.StopSound(); }, [&] { player.PlayReferenceTone("tone.wav"); },
             [&] { player.PlaySoundImage(other); }}) {
        controller.start(standardControl(), {}, shortRunUp());
        ASSERT_TRUE(finished.wait(kPatience));
        ASSERT_EQ(controller.playedSeconds(), 0.2);
        replace();
        EXPECT_LT(controller.playedSeconds(), 0.0);
        controller.window().followPlayback();
        EXPECT_FALSE(controller.window().cursorSpeed().has_value());
    }
}

}  // namespace
}  // namespace tessary
