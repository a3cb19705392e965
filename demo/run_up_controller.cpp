// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "demo/run_up_controller.h"

#include "platform/sound/sound_service.h"
#include "sim/demo_model.h"
#include "sim/machine_parameters.h"
#include "sim/run_up_files.h"
#include "sim/wave_file.h"
#include "ui/campbell.h"
#include "ui/shell/error_box.h"

#include <QMetaObject>

#include <cmath>
#include <exception>

namespace tessary {

RunUpController::RunUpController(sound::SoundService& service, std::function<double()> playedSeconds)
    : service_(service), window_(std::make_unique<TFcampbell>())
{
    window_->setPlaybackPosition(std::move(playedSeconds));
    connect(window_.get(), &TFcampbell::cancelRequested, this, &RunUpController::cancel);
}

RunUpController::~RunUpController()
{
    cancelled_ = true;
    join();
    if (!soundImage_.empty())
        service_.sndPlaySound(nullptr, 0, 0);
}

void RunUpController::start(const sim::ControlSettings& control, const sim::StatorGeometry& stator,
                            const sim::RunUpSettings& settings)
{
    cancelled_ = true;
    join();
    cancelled_ = false;
    const unsigned run = ++run_;
    computing_ = true;
    window_->showComputing();
    window_->show();
    window_->raise();

    worker_ = std::thread([this, run, control, stator, settings] {
        try {
            // Built here, not on the user-interface thread: the machine tables take a while.
            const sim::DemoModel model(sim::MachineParameters{}, stator);
            int lastPercent = -1;
            auto proceed = [&](double done) {
                const int percent = static_cast<int>(100.0 * done);
                if (percent != lastPercent) {
                    lastPercent = percent;
                    QMetaObject::invokeMethod(this, [this, run, done] { deliverProgress(run, done); },
                                              Qt::QueuedConnection);
                }
                return !cancelled_.load();
            };
            auto runUp = std::make_shared<sim::RunUpResult>(sim::computeRunUp(model, control, settings, proceed));
            if (!runUp->complete || cancelled_) {
                QMetaObject::invokeMethod(this, [this, run] { deliverFailure(run, QStringLiteral("Run-up cancelled")); },
                                          Qt::QueuedConnection);
                return;
            }
            std::string image = sim::waveFileBytes(sim::runUpSound(*runUp).samples,
                                                   static_cast<int>(std::lround(runUp->sampleRate)));
            QMetaObject::invokeMethod(
                this,
                [this, run, runUp = std::shared_ptr<const sim::RunUpResult>(std::move(runUp)),
                 image = std::move(image)]() mutable { deliverResult(run, std::move(runUp), std::move(image)); },
                Qt::QueuedConnection);
        } catch (...) {
            const QString message = failureMessage(std::current_exception());
            QMetaObject::invokeMethod(this, [this, run, message] { deliverFailure(run, message); },
                                      Qt::QueuedConnection);
        }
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

void RunUpController::deliverProgress(unsigned run, double fraction)
{
    if (run == run_ && computing_)
        window_->showProgress(fraction);
}

void RunUpController::deliverResult(unsigned run, std::shared_ptr<const sim::RunUpResult> runUp,
                                    std::string soundImage)
{
    if (run != run_)
        return;  // a run-up that a later one replaced
    computing_ = false;
    window_->showResult(std::move(runUp));
    // The old image stays alive until the request that ends its playback has returned.
    const bool plays = service_.sndPlaySound(soundImage.data(), soundImage.size(), sound::SND_ASYNC | sound::SND_MEMORY);
    soundImage_.swap(soundImage);
    if (!plays)
        window_->showStopped(QStringLiteral("The run-up's sound could not be played"));
    emit finished(true);
}

void RunUpController::deliverFailure(unsigned run, const QString& message)
{
    if (run != run_)
        return;
    computing_ = false;
    window_->showStopped(message);
    emit finished(false);
}

}  // namespace tessary
