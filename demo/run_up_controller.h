// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The run-up command: computes a run-up of given drive settings in a worker thread, reports its
// progress, and when it completes plays its sound once and hands over the result with that sound.
// It knows no window: whoever shows a run-up listens to its signals.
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
#include <vector>

namespace tessary {

class SoundPlayer;

// A completed run-up and its sound as the player plays it (a 16-bit PCM WAV image, made by the
// worker): what the run-up window shows and saves.
struct RunUpRecording {
    std::shared_ptr<const sim::RunUpResult> runUp;
    std::string soundImage;
    // Loudness in sone of each of the run-up's short-time windows, each taken as stationary.
    std::vector<double> windowLoudness;
};

// A completed run-up with its sound: the run-up's pressure, faded in and out, as a WAV image, and
// its loudness window by window. Called on the worker: the loudness takes a good part of a second.
std::shared_ptr<const RunUpRecording> recordRunUp(sim::RunUpResult runUp);

// Lives on the user-interface thread; every function is called there, and every signal is
// emitted there. The worker leaves its progress and outcome under a mutex and wakes the
// user-interface thread with a queued signal that carries nothing: the data crosses the threads
// under a lock ThreadSanitizer sees, which Qt's event queue is not.
class RunUpController : public QObject {
    Q_OBJECT
public:
    // The run-up's sound goes through the player, which keeps the image the service reads.
    explicit RunUpController(SoundPlayer& player, QObject* parent = nullptr);
    // Cancels and joins a run-up under way. A sound that plays goes on: the player holds it.
    ~RunUpController() override;

    RunUpController(const RunUpController&) = delete;
    RunUpController& operator=(const RunUpController&) = delete;

    // Starts a run-up of this control on this stator; a run-up under way is cancelled first (it
    // reports nothing more). When it completes, its sound plays once.
    void start(const sim::ControlSettings& control, const sim::StatorGeometry& stator = {},
               const sim::RunUpSettings& settings = {});
    // Asks the run-up under way to stop; returns at once. It then reports failed("Run-up
    // cancelled"), even when the worker had just completed.
    void cancel();
    // Waits until the worker has ended (its outcome, if any, is still to be delivered by the
    // event loop).
    void join();

    bool computing() const { return computing_; }
    // How far the last run-up's sound has got (s), negative while nothing plays; none before the
    // first run-up's sound, or once any other sound has been asked for since.
    std::optional<double> playedSeconds() const;

signals:
    void started();
    void progressed(double fraction);  // 0..1
    // A completed run-up; soundPlays is false when its sound could not be handed to the player.
    void completed(std::shared_ptr<const tessary::RunUpRecording> recording, bool soundPlays);
    // Cancelled or failed: the message says which, or why.
    void failed(const QString& message);
    // After completed or failed: complete is false for a cancelled or failed run-up.
    void finished(bool complete);

    // From the worker, queued: its shared state has news.
    void workerReported();

private:
    // What a worker hands over. A newer run-up gets new state, so nothing of a replaced one can
    // be delivered.
    struct Shared {
        std::mutex lock;
        double progress = 0.0;
        bool ended = false;
        std::shared_ptr<const RunUpRecording> recording;  // when it completed
        QString failure;                                  // why it did not complete, otherwise
    };

    void collect();
    void deliver(std::shared_ptr<const RunUpRecording> recording);

    SoundPlayer& player_;
    std::shared_ptr<Shared> shared_;
    std::thread worker_;
    std::atomic<bool> cancelled_{false};
    bool computing_ = false;
    std::uint64_t soundRequest_ = 0;  // the player's request count just after the last run-up sound
};

}  // namespace tessary
