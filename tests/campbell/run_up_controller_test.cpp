// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The run-up command: computed in a worker, reported, played once through the player; cancelled,
// failed and abandoned run-ups report no result and make no sound request; the position follows
// only the run-up's own sound.
#include "demo/run_up_controller.h"

#include "campbell/positioned_sound_service.h"
#include "demo/sound_player.h"
#include "sim/demo_catalogue.h"

#include <QSignalSpy>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include <algorithm>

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

// The controller with a player on a recording service, and what it reports.
class RunUpControllerTest : public ::testing::Test {
protected:
    PositionedSoundService service;
    SoundPlayer player{service};
    RunUpController controller{player};
    QSignalSpy finished{&controller, &RunUpController::finished};
    QSignalSpy completed{&controller, &RunUpController::completed};
    QSignalSpy failed{&controller, &RunUpController::failed};
    QSignalSpy progressed{&controller, &RunUpController::progressed};

    std::shared_ptr<const RunUpRecording> lastRecording() const
    {
        return completed.back().front().value<std::shared_ptr<const RunUpRecording>>();
    }
    QString lastFailure() const { return failed.back().front().toString(); }
};

TEST_F(RunUpControllerTest, AFinishedRunUpIsReportedWithItsSoundWhichPlaysOnceFromMemory)
{
    controller.start(standardControl(), {}, shortRunUp());
    EXPECT_TRUE(controller.computing());
    ASSERT_TRUE(finished.wait(kPatience));
    EXPECT_TRUE(finished.front().front().toBool());
    EXPECT_FALSE(controller.computing());
    EXPECT_FALSE(progressed.isEmpty());
    EXPECT_LE(progressed.back().front().toDouble(), 1.0);

    ASSERT_EQ(completed.size(), 1);
    EXPECT_TRUE(completed.front().at(1).toBool()) << "its sound plays";
    const auto recording = lastRecording();
    ASSERT_NE(recording->runUp, nullptr);
    EXPECT_TRUE(recording->runUp->complete);
    // Its loudness comes with it, window by window, computed on the worker.
    ASSERT_EQ(recording->windowLoudness.size(), recording->runUp->windowSpeed.size());
    EXPECT_TRUE(std::all_of(recording->windowLoudness.begin(), recording->windowLoudness.end(),
                            [](double sone) { return sone > 0.0; }));
    ASSERT_EQ(service.requests.size(), 1);
    const auto& request = service.requests.front();
    EXPECT_EQ(request.flags, sound::SND_ASYNC | sound::SND_MEMORY) << "played once: no SND_LOOP";
    EXPECT_EQ(request.image, QByteArray::fromStdString(recording->soundImage)) << "the sound reported is the one played";
    EXPECT_TRUE(request.image.startsWith("RIFF"));
    EXPECT_EQ(request.address, player.currentImage().data()) << "the player keeps the image the service reads";
}

TEST_F(RunUpControllerTest, CancelEndsTheWorkerAndReportsNoResult)
{
    sim::RunUpSettings longest = shortRunUp();
    longest.sweep.duration = 60.0;  // minutes of work if the cancellation did not get through
    controller.start(standardControl(), {}, longest);
    controller.cancel();
    controller.join();
    ASSERT_TRUE(finished.wait(kPatience));
    EXPECT_FALSE(finished.back().front().toBool());
    EXPECT_EQ(lastFailure(), QStringLiteral("Run-up cancelled"));
    EXPECT_TRUE(completed.isEmpty());
    EXPECT_TRUE(service.requests.isEmpty()) << "a cancelled run-up plays nothing";
}

TEST_F(RunUpControllerTest, ACancellationAfterTheWorkerCompletedStillHolds)
{
    controller.start(standardControl(), {}, shortRunUp());
    controller.join();  // completed, its outcome not yet delivered
    controller.cancel();
    ASSERT_TRUE(finished.wait(kPatience));
    EXPECT_EQ(lastFailure(), QStringLiteral("Run-up cancelled"));
    EXPECT_TRUE(completed.isEmpty());
    EXPECT_TRUE(service.requests.isEmpty());
}

TEST_F(RunUpControllerTest, AFailedRunUpSaysWhy)
{
    sim::RunUpSettings broken = shortRunUp();
    broken.windowSamples = 1000;  // not a power of two
    controller.start(standardControl(), {}, broken);
    ASSERT_TRUE(finished.wait(kPatience));
    EXPECT_FALSE(finished.front().front().toBool());
    EXPECT_TRUE(lastFailure().contains(QStringLiteral("power of two")));
    EXPECT_TRUE(service.requests.isEmpty());
}

TEST(RunUpControllerLifetime, ANewRunUpReplacesTheOneUnderWayAndLeavingJoinsTheWorker)
{
    PositionedSoundService service;
    {
        SoundPlayer player(service);
        RunUpController controller(player);
        QSignalSpy finished(&controller, &RunUpController::finished);
        QSignalSpy completed(&controller, &RunUpController::completed);
        sim::RunUpSettings longest = shortRunUp();
        longest.sweep.startSpeed = 3000.0;
        longest.sweep.endSpeed = 4000.0;
        longest.sweep.duration = 60.0;
        controller.start(standardControl(), {}, longest);
        controller.start(standardControl(), {}, shortRunUp());
        ASSERT_TRUE(finished.wait(kPatience));
        EXPECT_TRUE(finished.front().front().toBool()) << "only the second run-up reports";
        EXPECT_EQ(finished.size(), 1);
        const auto recording = completed.front().front().value<std::shared_ptr<const RunUpRecording>>();
        EXPECT_LT(recording->runUp->windowSpeed.back(), 2100.0) << "the second run-up is reported";

        controller.start(standardControl(), {}, longest);
    }  // destroyed with a run-up under way
    EXPECT_EQ(service.requests.size(), 1) << "its sound is the player's: no stop request";
}

TEST_F(RunUpControllerTest, ThePositionFollowsOnlyTheRunUpsOwnSound)
{
    service.position = 0.2;
    EXPECT_FALSE(controller.playedSeconds()) << "no run-up sound yet";

    // Whatever the player is asked next replaces the run-up's sound, though the service plays on.
    const std::byte other[4]{};
    for (const auto& replace : std::vector<std::function<void()>>{
             [&] { player.StopSound(); }, [&] { player.PlayReferenceTone("tone.wav"); },
             [&] { player.PlaySoundImage(other); }}) {
        controller.start(standardControl(), {}, shortRunUp());
        ASSERT_TRUE(finished.wait(kPatience));
        ASSERT_EQ(controller.playedSeconds(), 0.2);
        replace();
        EXPECT_FALSE(controller.playedSeconds());
    }
}

}  // namespace
}  // namespace tessary
