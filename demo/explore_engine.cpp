// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "explore_engine.h"

#include "sim/drive_simulation.h"

#include <QMetaObject>

#include <exception>

namespace tessary {

ExploreEngine::ExploreEngine(Options options, QObject* parent) : QObject(parent), options_(options)
{
    debounce_.setSingleShot(true);
    debounce_.setInterval(options_.debounce);
    connect(&debounce_, &QTimer::timeout, this, &ExploreEngine::submitPending);
    worker_ = std::thread([this] { work(); });
}

ExploreEngine::~ExploreEngine()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        ++generation_;
    }
    wake_.notify_all();
    worker_.join();
    // Whatever the worker posted meanwhile goes with this object's pending events.
}

void ExploreEngine::change(const sim::ExploreSettings& settings)
{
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
    {
        const std::lock_guard lock(mutex_);
        job_ = Job{*pending_, generation_.load()};
    }
    pending_.reset();
    wake_.notify_one();
    emit computing();
}

void ExploreEngine::work()
{
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || job_; });
            if (stopping_)
                return;
            job = std::move(*job_);
            job_.reset();
        }
        if (job.generation == generation_.load())
            runJob(job);
    }
}

void ExploreEngine::runJob(const Job& job)
{
    ++started_;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    bool overBudget = false;
    const auto proceed = [&] {
        if (job.generation != generation_.load())
            return false;
        overBudget = Clock::now() - start > options_.budget;
        return !overBudget;
    };
    try {
        auto result = sim::computeExplore(model_, job.settings, proceed);
        const double milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        announce(job.generation, std::move(result), milliseconds);
    } catch (const sim::SimulationStopped&) {
        if (overBudget)
            announceFailure(job.generation,
                            tr("the computation took longer than %1 s and was abandoned")
                                .arg(std::chrono::duration<double>(options_.budget).count()));
    } catch (const std::exception& error) {
        announceFailure(job.generation, QString::fromUtf8(error.what()));
    }
}

void ExploreEngine::announce(std::uint64_t generation, std::shared_ptr<const sim::ExploreResult> result,
                             double milliseconds)
{
    QMetaObject::invokeMethod(this, [this, generation, result = std::move(result), milliseconds] {
        if (generation != generation_.load())
            return;
        last_ = result;
        emit computed(result, milliseconds);
    }, Qt::QueuedConnection);
}

void ExploreEngine::announceFailure(std::uint64_t generation, const QString& message)
{
    QMetaObject::invokeMethod(this, [this, generation, message] {
        if (generation == generation_.load())
            emit failed(message);
    }, Qt::QueuedConnection);
}

}  // namespace tessary
