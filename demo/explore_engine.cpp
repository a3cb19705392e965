// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "explore_engine.h"

#include "sim/drive_simulation.h"

#include <exception>

namespace tessary {

// Carries settings from the user-interface thread to one worker and the outcome back. A change
// waits in pending_ for the debounce timer, then becomes the single job under the mutex; the
// worker leaves its outcome there too and a queued signal has it collected. Each job carries the
// generation it was submitted under, and a mismatch with the current one drops it before, during
// or after the computation. The thread starts last, once the members and connections it uses
// exist.
ExploreEngine::ExploreEngine(Options options, QObject* parent) : QObject(parent), options_(options)
{
    debounce_.setSingleShot(true);
    debounce_.setInterval(options_.debounce);
    connect(&debounce_, &QTimer::timeout, this, &ExploreEngine::submitPending);
    connect(this, &ExploreEngine::outcomeReady, this, &ExploreEngine::collectOutcome, Qt::QueuedConnection);
    worker_ = std::thread([this] { work(); });
}

ExploreEngine::~ExploreEngine()
{
    ++generation_;  // a computation under way stops at its next check
    requests_.close();
    worker_.join();
}

void ExploreEngine::change(const sim::ExploreSettings& settings)
{
    // Raised here and not on submission, so old work stops while the user is still changing
    // values. With a 40 ms debounce, changes at 0 and 30 ms are submitted once, at about 70 ms.
    ++generation_;
    pending_ = settings;
    debounce_.start();
}

void ExploreEngine::cancel()
{
    ++generation_;
    pending_.reset();
    debounce_.stop();
}

void ExploreEngine::submitPending()
{
    if (!pending_)
        return;
    requests_.put(Job{*pending_, generation_.load()});
    pending_.reset();
    emit computing();
}

void ExploreEngine::work()
{
    while (const std::optional<Job> job = requests_.take()) {
        if (job->generation == generation_.load())
            runJob(*job);
    }
}

void ExploreEngine::runJob(const Job& job)
{
    ++started_;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    bool overBudget = false;
    const auto proceed = [&] {
        // Tested before the budget: a superseded computation leaves overBudget false, and the
        // handler below then delivers nothing.
        if (job.generation != generation_.load())
            return false;
        overBudget = Clock::now() - start > options_.budget;
        return !overBudget;
    };
    try {
        auto result = sim::computeExplore(model_, job.settings, proceed);
        const double milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        deliver({job.generation, std::move(result), milliseconds, {}, false});
    } catch (const sim::SimulationStopped&) {
        if (overBudget)
            deliver({job.generation, nullptr, 0.0, {}, true});
    } catch (const std::exception& error) {
        deliver({job.generation, nullptr, 0.0, error.what(), false});
    }
}

void ExploreEngine::deliver(Outcome outcome)
{
    // The wake-up is posted under the lock that collectOutcome() takes: Qt allocates the queued
    // event here and frees it on the user-interface thread, ordered by its own mutex, which
    // ThreadSanitizer cannot see in an uninstrumented Qt; the lock makes that order visible.
    // Posting never waits for the user-interface thread, so holding the lock meanwhile is safe.
    const std::lock_guard lock(mutex_);
    outcome_ = std::move(outcome);
    emit outcomeReady();
}

void ExploreEngine::collectOutcome()
{
    std::optional<Outcome> outcome;
    {
        const std::lock_guard lock(mutex_);
        // Taken out under the lock but announced after it is released. If two signals were queued
        // for one replaced outcome, the second finds nothing here.
        outcome.swap(outcome_);
    }
    // An outcome of older settings is dropped; the newer ones' is still to come.
    if (!outcome || outcome->generation != generation_.load())
        return;
    if (outcome->result) {
        last_ = outcome->result;
        emit computed(outcome->result, outcome->milliseconds);
    } else if (outcome->overBudget) {
        emit failed(tr("The computation took longer than %1 s and was abandoned")
                        .arg(std::chrono::duration<double>(options_.budget).count()));
    } else {
        emit failed(QString::fromStdString(outcome->failure));
    }
}

}  // namespace tessary
