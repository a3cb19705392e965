// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "demo/run_up_controller.h"

#include "data/errors.h"
#include "demo/sound_player.h"
#include "sim/demo_model.h"
#include "sim/machine_parameters.h"
#include "sim/run_up_files.h"
#include "sim/wave_file.h"
#include "ui/campbell.h"
#include "ui/shell/error_box.h"

#include <QTimer>

#include <cmath>
#include <exception>
#include <span>

namespace tessary {

namespace {

constexpr int kCollectInterval = 30;  // ms: the progress bar moves smoothly, Cancel shows at once

}  // namespace

RunUpController::RunUpController(SoundPlayer& player)
    : player_(player), window_(std::make_unique<TFcampbell>())
{
    window_->setPlaybackPosition([this] { return playedSeconds(); });
    collectTimer_ = new QTimer(this);
    collectTimer_->setInterval(kCollectInterval);
    connect(collectTimer_, &QTimer::timeout, this, &RunUpController::collect);
    connect(window_.get(), &TFcampbell::cancelRequested, this, &RunUpController::cancel);
}

RunUpController::~RunUpController()
{
    cancelled_ = true;
    join();
}

double RunUpController::playedSeconds() const
{
    if (soundRequest_ == 0 || player_.requestCount() != soundRequest_)
        return -1.0;
    return player_.playedSeconds();
}

void RunUpController::start(const sim::ControlSettings& control, const sim::StatorGeometry& stator,
                            const sim::RunUpSettings& settings)
{
    cancelled_ = true;
    join();
    cancelled_ = false;
    mailbox_ = std::make_shared<Mailbox>();
    computing_ = true;
    window_->showComputing();
    window_->show();
    window_->raise();
    collectTimer_->start();

    worker_ = std::thread([this, mailbox = mailbox_, control, stator, settings] {
        std::shared_ptr<const sim::RunUpResult> runUp;
        std::string image;
        QString failure;
        try {
            // Built here, not on the user-interface thread: the machine tables take a while.
            const sim::DemoModel model(sim::MachineParameters{}, stator);
            auto proceed = [&](double done) {
                const std::lock_guard hold(mailbox->lock);
                mailbox->progress = done;
                return !cancelled_.load();
            };
            auto computed = std::make_shared<sim::RunUpResult>(sim::computeRunUp(model, control, settings, proceed));
            if (computed->complete && !cancelled_) {
                image = sim::waveFileBytes(sim::runUpSound(*computed).samples,
                                           static_cast<int>(std::lround(computed->sampleRate)));
                runUp = std::move(computed);
            } else {
                failure = QStringLiteral("Run-up cancelled");
            }
        } catch (...) {
            failure = failureMessage(std::current_exception());
        }
        const std::lock_guard hold(mailbox->lock);
        mailbox->ended = true;
        mailbox->runUp = std::move(runUp);
        mailbox->soundImage = std::move(image);
        mailbox->failure = std::move(failure);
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
    if (!mailbox_)
        return;
    double progress = 0.0;
    bool ended = false;
    std::shared_ptr<const sim::RunUpResult> runUp;
    std::string image;
    QString failure;
    {
        const std::lock_guard hold(mailbox_->lock);
        progress = mailbox_->progress;
        ended = mailbox_->ended;
        if (ended) {
            runUp = std::move(mailbox_->runUp);
            image = std::move(mailbox_->soundImage);
            failure = std::move(mailbox_->failure);
        }
    }
    if (!ended) {
        window_->showProgress(progress);
        return;
    }
    collectTimer_->stop();
    mailbox_.reset();
    computing_ = false;
    if (runUp)
        deliverResult(std::move(runUp), std::move(image));
    else
        deliverFailure(failure);
}

void RunUpController::deliverResult(std::shared_ptr<const sim::RunUpResult> runUp, std::string soundImage)
{
    window_->showResult(std::move(runUp));
    bool plays = false;
    soundRequest_ = 0;
    try {
        plays = player_.PlaySoundImageOnce(std::as_bytes(std::span(soundImage)));
        soundRequest_ = player_.requestCount();
    } catch (const OutOfMemoryError&) {
        // No copy for the player: the sound that played goes on, and the diagram stays shown.
    }
    if (!plays)
        window_->showStopped(QStringLiteral("The run-up's sound could not be played"));
    emit finished(true);
}

void RunUpController::deliverFailure(const QString& message)
{
    window_->showStopped(message);
    emit finished(false);
}

}  // namespace tessary
