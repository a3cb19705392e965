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
    QFuture<sim::PressureSpectrum> future =
        QtConcurrent::run(&worker_, [dataSet = shown.dataSet] { return spectrumOf(dataSet.get()); });
    auto* watcher = new QFutureWatcher<sim::PressureSpectrum>(this);
    connect(watcher, &QFutureWatcherBase::finished, this,
            [this, watcher, generation, shown = std::move(shown)]() mutable {
                watcher->deleteLater();
                if (generation == generation_)
                    emit computed(ShownSpectrum{std::move(shown), watcher->result()});
            });
    watcher->setFuture(future);
}

}  // namespace tessary
