// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The run-up command with its window: starts run-ups and shows what the command reports in the
// run-up window. The window is made when a run-up starts and destroyed when the user closes it,
// and with it the run-up it showed: only the last run-up is ever held.
#pragma once

#include "demo/run_up_controller.h"

#include <QObject>
#include <QPointer>

class QWidget;
class TFcampbell;

namespace tessary {

class SoundPlayer;

class RunUpPresenter : public QObject {
    Q_OBJECT
public:
    // windowParent: the window the run-up window stays with (the main window, so that closing
    // that ends the program); it must outlive this object.
    RunUpPresenter(SoundPlayer& player, QWidget* windowParent, QObject* parent = nullptr);
    // Closes the window and joins the run-up's worker.
    ~RunUpPresenter() override;

    // Opens the window (or raises it) and starts the run-up there.
    void start(const sim::ControlSettings& control, const sim::StatorGeometry& stator,
               const sim::RunUpSettings& settings);

    RunUpController& controller() { return controller_; }
    // The open run-up window; null while none is open.
    TFcampbell* window() const;

private:
    TFcampbell& openWindow();
    void showCompleted(const std::shared_ptr<const RunUpRecording>& recording, bool soundPlays);
    void showFailed(const QString& message);

    RunUpController controller_;
    QWidget* windowParent_;
    QPointer<TFcampbell> window_;
};

}  // namespace tessary
