// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The run-up command: computes a run-up of given drive settings in a worker thread, shows its
// progress in the run-up window with a Cancel button, then shows the Campbell diagram and plays
// the run-up's sound once.
#pragma once

#include "sim/control_settings.h"
#include "sim/run_up.h"
#include "sim/stator_mode.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

class QTimer;
class TFcampbell;
namespace tessary {

class SoundPlayer;

// Lives on the user-interface thread; every function is called there. The worker only computes
// and leaves its progress and outcome in a mailbox under a mutex, which a timer on the
// user-interface thread empties: no Qt call crosses the threads.
class RunUpController : public QObject {
    Q_OBJECT
public:
    // The run-up's sound goes through the player, which keeps the image the service reads; the
    // window's cursor follows that sound until another request of the player replaces it. The
    // window is a top-level window of its own, owned here.
    explicit RunUpController(SoundPlayer& player);
    // Cancels and joins a run-up under way. A sound that plays goes on: the player holds it.
    ~RunUpController() override;

    RunUpController(const RunUpController&) = delete;
    RunUpController& operator=(const RunUpController&) = delete;

    // Shows the window and starts a run-up of this control on this stator; a run-up under way is
    // cancelled first. When it completes, its diagram is shown and its sound plays once.
    void start(const sim::ControlSettings& control, const sim::StatorGeometry& stator = {},
               const sim::RunUpSettings& settings = {});
    // Asks the run-up under way to stop; returns at once. The window says it was cancelled.
    void cancel();
    // Waits until the worker has ended (its result, if any, is still to be delivered by the event
    // loop).
    void join();

    bool computing() const { return computing_; }
    TFcampbell& window() { return *window_; }
    // How far the last run-up's sound has got (s); negative once any other sound has been asked
    // for since, or before the first.
    double playedSeconds() const;

signals:
    // After the window has been updated: complete is false for a cancelled or failed run-up.
    void finished(bool complete);

private:
    // What a worker hands over, one per run-up. A newer run-up gets a new mailbox, so nothing of
    // a replaced one can reach the window.
    struct Mailbox {
        std::mutex lock;
        double progress = 0.0;
        bool ended = false;
        std::shared_ptr<const sim::RunUpResult> runUp;  // when it completed
        std::string soundImage;                         // its WAV image, made in the worker
        QString failure;                                // why it did not complete, otherwise
    };

    void collect();
    void deliverResult(std::shared_ptr<const sim::RunUpResult> runUp, std::string soundImage);
    void deliverFailure(const QString& message);

    SoundPlayer& player_;
    std::unique_ptr<TFcampbell> window_;
    QTimer* collectTimer_ = nullptr;
    std::shared_ptr<Mailbox> mailbox_;
    std::thread worker_;
    std::atomic<bool> cancelled_{false};
    bool computing_ = false;
    std::uint64_t soundRequest_ = 0;  // the player's request count just after the last run-up sound
};

}  // namespace tessary
