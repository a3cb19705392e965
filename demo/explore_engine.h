// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The explorer's engine: computes a hand-set drive on a worker thread while the user is still
// changing it. Changes are debounced; a newer change abandons the computation under way, and
// only the newest settings' result is ever announced.
#pragma once

#include "demo/latest_request.h"
#include "sim/demo_model.h"
#include "sim/explore.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace tessary {

class ExploreEngine : public QObject {
    Q_OBJECT
public:
    struct Options {
        // How long the settings must stay unchanged before they are computed.
        std::chrono::milliseconds debounce{40};
        // A computation that takes longer is abandoned with a message; the last result stays.
        std::chrono::milliseconds budget{10000};
    };

    explicit ExploreEngine(QObject* parent = nullptr) : ExploreEngine(Options{}, parent) {}
    explicit ExploreEngine(Options options, QObject* parent = nullptr);
    // Abandons the computation under way and joins the worker.
    ~ExploreEngine() override;

    // Runs on the user-interface thread, as everything here except the worker.
    // New settings: the computation under way is abandoned, and these are computed once they have
    // stayed unchanged for the debounce time.
    void change(const sim::ExploreSettings& settings);
    // Abandons what is pending or under way; nothing is announced for it.
    void cancel();
    // Hands the pending settings, if any, to the worker now, as the debounce timer does when it
    // runs out; emits computing() before it returns when there were any. Tests call it instead
    // of waiting for the timer.
    void submitPending();

    // The newest result announced; null before the first.
    std::shared_ptr<const sim::ExploreResult> lastResult() const { return last_; }
    // How many computations the worker has begun, abandoned ones included.
    int computationsStarted() const { return started_.load(); }

signals:
    // Settings were handed to the worker.
    void computing();
    // The newest settings' result, with the time its computation took.
    void computed(std::shared_ptr<const sim::ExploreResult> result, double milliseconds);
    // The newest settings failed or exceeded the time budget; the message says why.
    void failed(const QString& message);

    // From the worker, queued: an outcome waits under the mutex.
    void outcomeReady();

private:
    struct Job {
        sim::ExploreSettings settings;
        std::uint64_t generation;
    };

    // What the worker hands back: a result, or why there is none.
    struct Outcome {
        std::uint64_t generation = 0;
        std::shared_ptr<const sim::ExploreResult> result;
        double milliseconds = 0.0;
        std::string failure;  // the computation's own message
        bool overBudget = false;
    };

    void work();
    void runJob(const Job& job);
    // On the worker: leaves the outcome under the mutex and wakes the user-interface thread with
    // a queued signal that carries nothing. The outcome itself does not travel in Qt's event
    // queue, whose synchronisation ThreadSanitizer cannot see.
    void deliver(Outcome outcome);
    // On the user-interface thread: announces the worker's outcome, unless newer settings came
    // meanwhile.
    void collectOutcome();

    const Options options_;
    const sim::DemoModel model_;  // used by the worker only, once started
    QTimer debounce_;
    std::optional<sim::ExploreSettings> pending_;
    std::shared_ptr<const sim::ExploreResult> last_;

    // Bumped by every change and cancellation: a computation whose generation is no longer the
    // current one stops at its next check.
    std::atomic<std::uint64_t> generation_{0};
    std::atomic<int> started_{0};
    LatestRequest<Job> requests_;
    std::mutex mutex_;
    std::optional<Outcome> outcome_;  // guarded by mutex_
    std::thread worker_;
};

}  // namespace tessary
