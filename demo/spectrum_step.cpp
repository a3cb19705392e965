// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "spectrum_step.h"

#include "data/matrix.h"

#include <new>

namespace tessary {

sim::PressureSpectrum spectrumOf(const TMatrix* dataSet)
{
    if (!dataSet)
        return {};
    return sim::PressureSpectrum::ofDataSet(dataSet->data(), dataSet->RowCount(), dataSet->ColCount());
}

ShownSpectrum analysisOf(Shown shown)
{
    sim::PressureSpectrum spectrum = spectrumOf(shown.dataSet.get());
    ShownSpectrum result{std::move(shown), std::move(spectrum), std::nullopt};
    if (!result.spectrum.isEmpty())
        result.figures =
            psychoacoustics::figuresOf(psychoacoustics::powerLinesOf(result.spectrum), result.shown.calibrated);
    return result;
}

SpectrumStep::SpectrumStep(QObject* parent) : QObject(parent)
{
    connect(this, &SpectrumStep::workerDone, this, &SpectrumStep::collect, Qt::QueuedConnection);
    worker_ = std::thread([this] { work(); });
}

SpectrumStep::~SpectrumStep()
{
    requests_.close();
    worker_.join();
}

void SpectrumStep::compute(Shown shown)
{
    // The worker holds its own reference to the data set: the next command may drop the caller's.
    requests_.put(Job{++generation_, std::move(shown)});
}

void SpectrumStep::work()
{
    while (std::optional<Job> job = requests_.take()) {
        ShownSpectrum result;
        try {
            result = analysisOf(std::move(job->shown));
        } catch (const std::bad_alloc&) {
            // No memory for the transform: the command's text and level are shown without a spectrum.
            result = ShownSpectrum{std::move(job->shown), {}, std::nullopt};
        }
        // The wake-up is posted under the lock that collect() takes: Qt allocates the queued event
        // here and frees it on the user-interface thread, ordered by its own mutex, which
        // ThreadSanitizer cannot see in an uninstrumented Qt; the lock makes that order visible.
        // Posting never waits for the user-interface thread, so holding the lock meanwhile is safe.
        const std::lock_guard lock(mutex_);
        done_.emplace(job->generation, std::move(result));
        emit workerDone();
    }
}

void SpectrumStep::collect()
{
    std::optional<std::pair<std::uint64_t, ShownSpectrum>> done;
    {
        const std::lock_guard lock(mutex_);
        done.swap(done_);
    }
    // An older request's result is dropped; the latest one's is still to come.
    if (done && done->first == generation_)
        emit computed(done->second);
}

}  // namespace tessary
