// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/campbell_presenter.h"

#include "ui/campbell.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace tessary {

namespace {

// The run-up's buffers are large enough that the allocator would keep their pages for reuse:
// hand them back to the system once the window that held them has gone.
void returnFreedMemory()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

}  // namespace

RunUpPresenter::RunUpPresenter(SoundPlayer& player, QWidget* windowParent, QObject* parent)
    : QObject(parent), controller_(player), windowParent_(windowParent)
{
    connect(&controller_, &RunUpController::progressed, this, [this](double fraction) {
        if (window_)
            window_->showProgress(fraction);
    });
    connect(&controller_, &RunUpController::completed, this, &RunUpPresenter::showCompleted);
    connect(&controller_, &RunUpController::failed, this, &RunUpPresenter::showFailed);
}

RunUpPresenter::~RunUpPresenter()
{
    delete window_.data();
    controller_.cancel();
    controller_.join();
}

TFcampbell* RunUpPresenter::window() const
{
    return window_;
}

TFcampbell& RunUpPresenter::openWindow()
{
    if (!window_) {
        window_ = new TFcampbell([this] { return controller_.playedSeconds(); }, windowParent_);
        window_->setAttribute(Qt::WA_DeleteOnClose);
        connect(window_, &TFcampbell::cancelRequested, &controller_, &RunUpController::cancel);
        connect(window_, &QObject::destroyed, this, &returnFreedMemory);
    }
    return *window_;
}

void RunUpPresenter::start(const sim::ControlSettings& control, const sim::StatorGeometry& stator,
                           const sim::RunUpSettings& settings)
{
    TFcampbell& window = openWindow();
    window.showComputing();
    window.show();
    window.raise();
    controller_.start(control, stator, settings);
}

void RunUpPresenter::showCompleted(const std::shared_ptr<const RunUpRecording>& recording, bool soundPlays)
{
    if (window_) {
        window_->showResult(recording);
        if (!soundPlays)
            window_->showStopped(QStringLiteral("The run-up's sound could not be played"));
    }
    // The worker's scratch memory and the replaced run-up have been freed by now.
    returnFreedMemory();
}

void RunUpPresenter::showFailed(const QString& message)
{
    if (window_)
        window_->showStopped(message);
    returnFreedMemory();
}

}  // namespace tessary
