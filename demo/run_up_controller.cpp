// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "demo/run_up_controller.h"

#include "data/errors.h"
#include "demo/sound_player.h"
#include "sim/demo_model.h"
#include "sim/machine_parameters.h"
#include "sim/psychoacoustics/segment_loudness.h"
#include "sim/run_up_files.h"

#include <cmath>
#include <exception>
#include <new>
#include <span>

namespace tessary {

namespace {

// The progress reported in steps of this fraction: the bar moves smoothly, and the worker wakes the
// user-interface thread a few hundred times a run-up at most.
constexpr double kProgressStep = 0.005;

const QString& cancelledMessage()
{
    static const QString message = QStringLiteral("Run-up cancelled");
    return message;
}

}  // namespace

std::shared_ptr<const RunUpRecording> recordRunUp(sim::RunUpResult runUp)
{
    auto recording = std::make_shared<RunUpRecording>();
    recording->soundImage = sim::runUpSoundFile(runUp);
    // The windows of the level strip: as long as the transform that gave the bins' width.
    const auto windowSamples =
        runUp.binWidth > 0.0 ? static_cast<std::size_t>(std::lround(runUp.sampleRate / runUp.binWidth)) : 0;
    recording->windowLoudness =
        psychoacoustics::segmentLoudness(runUp.pressure, runUp.sampleRate, runUp.windowTime, windowSamples);
    recording->runUp = std::make_shared<const sim::RunUpResult>(std::move(runUp));
    return recording;
}

RunUpController::RunUpController(SoundPlayer& player, QObject* parent) : QObject(parent), player_(player)
{
    connect(this, &RunUpController::workerReported, this, &RunUpController::collect, Qt::QueuedConnection);
}

RunUpController::~RunUpController()
{
    cancelled_ = true;
    join();
}

std::optional<double> RunUpController::playedSeconds() const
{
    if (soundRequest_ == 0 || player_.requestCount() != soundRequest_)
        return std::nullopt;
    return player_.playedSeconds();
}

void RunUpController::start(const sim::ControlSettings& control, const sim::StatorGeometry& stator,
                            const sim::RunUpSettings& settings)
{
    cancelled_ = true;
    join();
    cancelled_ = false;
    shared_ = std::make_shared<Shared>();
    computing_ = true;
    emit started();

    worker_ = std::thread([this, shared = shared_, control, stator, settings] {
        std::shared_ptr<const RunUpRecording> recording;
        QString failure;
        try {
            // Built here, not on the user-interface thread: the machine tables take a while.
            const sim::DemoModel model(sim::MachineParameters{}, stator);
            double reported = 0.0;
            auto proceed = [&](double done) {
                if (done - reported >= kProgressStep) {
                    reported = done;
                    // Posted under the lock collect() takes, as at the end below.
                    const std::lock_guard hold(shared->lock);
                    shared->progress = done;
                    emit workerReported();
                }
                return !cancelled_.load();
            };
            sim::RunUpResult runUp = sim::computeRunUp(model, control, settings, proceed);
            if (runUp.complete && !cancelled_) {
                recording = recordRunUp(std::move(runUp));
            } else {
                failure = cancelledMessage();
            }
        } catch (const std::bad_alloc&) {
            failure = QStringLiteral("Out of memory");
        } catch (const std::exception& error) {
            failure = QString::fromUtf8(error.what());
        } catch (...) {
            failure = QStringLiteral("Unknown error");
        }
        // The wake-up is posted under the lock that collect() takes: Qt allocates the queued event
        // here and frees it on the user-interface thread, ordered by its own mutex, which
        // ThreadSanitizer cannot see in an uninstrumented Qt; the lock makes that order visible.
        // Posting never waits for the user-interface thread, so holding the lock meanwhile is safe.
        const std::lock_guard hold(shared->lock);
        shared->ended = true;
        shared->recording = std::move(recording);
        shared->failure = std::move(failure);
        emit workerReported();
    });
}

void RunUpController::cancel()
{
    cancelled_ = true;
}

void RunUpController::join()
{
    if (worker_.joinable())
        worker_.join();
}

void RunUpController::collect()
{
    if (!shared_)
        return;
    double progress = 0.0;
    bool ended = false;
    std::shared_ptr<const RunUpRecording> recording;
    QString failure;
    {
        const std::lock_guard hold(shared_->lock);
        progress = shared_->progress;
        ended = shared_->ended;
        if (ended) {
            recording = std::move(shared_->recording);
            failure = std::move(shared_->failure);
        }
    }
    if (!ended) {
        emit progressed(progress);
        return;
    }
    join();
    shared_.reset();
    computing_ = false;
    // A cancellation asked for after the worker had completed still holds: nobody waits for it.
    if (recording && !cancelled_) {
        deliver(std::move(recording));
        return;
    }
    emit failed(recording ? cancelledMessage() : failure);
    emit finished(false);
}

void RunUpController::deliver(std::shared_ptr<const RunUpRecording> recording)
{
    bool plays = false;
    soundRequest_ = 0;
    try {
        plays = player_.PlaySoundImageOnce(std::as_bytes(std::span(recording->soundImage)));
        soundRequest_ = player_.requestCount();
    } catch (const OutOfMemoryError&) {
        // No copy for the player: the sound that played goes on, and the diagram is shown all the
        // same.
    }
    emit completed(std::move(recording), plays);
    emit finished(true);
}

}  // namespace tessary
