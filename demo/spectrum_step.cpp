// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "spectrum_step.h"

#include "data/matrix.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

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
    worker_.setMaxThreadCount(1);
}

SpectrumStep::~SpectrumStep()
{
    worker_.waitForDone();
}

void SpectrumStep::compute(Shown shown)
{
    const std::uint64_t generation = ++generation_;
    // The worker holds its own reference to the data set: the next command may drop the caller's.
    QFuture<ShownSpectrum> future =
        QtConcurrent::run(&worker_, [shown = std::move(shown)] { return analysisOf(shown); });
    auto* watcher = new QFutureWatcher<ShownSpectrum>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, generation] {
        watcher->deleteLater();
        if (generation == generation_)
            emit computed(watcher->result());
    });
    watcher->setFuture(future);
}

}  // namespace tessary
