// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The spectrum step: the spectrum of what a command showed and its psychoacoustic figures,
// computed on a worker thread so that a demo click never waits for the transform. Only the latest
// request's result is handed on.
#pragma once

#include "demo/latest_request.h"
#include "demo/shown.h"
#include "sim/psychoacoustics/figures.h"
#include "sim/spectrum_analysis.h"

#include <QObject>

#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace tessary {

struct ShownSpectrum {
    Shown shown;
    // Empty for a data set without sound and for none at all.
    sim::PressureSpectrum spectrum;
    // Loudness, sharpness and the most prominent tone of the same; none for an empty spectrum.
    // Absolute: every data set holds its pressure in Pa.
    std::optional<psychoacoustics::Figures> figures;
};

// The spectrum of a data set (row 1 time, row 2 pressure); empty for null. Any thread.
sim::PressureSpectrum spectrumOf(const TMatrix* dataSet);
// The spectrum of a data set with its figures. Any thread.
ShownSpectrum analysisOf(Shown shown);

// User-interface thread only. Destroying the step waits for the computation under way.
class SpectrumStep : public QObject {
    Q_OBJECT
public:
    explicit SpectrumStep(QObject* parent = nullptr);
    ~SpectrumStep() override;

    // Starts computing the spectrum of shown's data set. A later request makes this one's result
    // stale: it is dropped, so computed() never brings back an older command's spectrum.
    void compute(Shown shown);

signals:
    // On the user-interface thread, for the latest request only.
    void computed(const tessary::ShownSpectrum& result);
    // From the worker thread: a result waits for collect().
    void workerDone();

private:
    struct Job {
        std::uint64_t generation = 0;
        Shown shown;
    };

    // The worker thread: computes the latest request, one at a time, until the step goes.
    void work();
    // User-interface thread: takes the worker's latest result and hands it on if no request came
    // after its own.
    void collect();

    std::uint64_t generation_ = 0;  // user-interface thread only
    LatestRequest<Job> requests_;
    // The worker's latest result with its request's generation, until collect() takes it.
    std::mutex mutex_;
    std::optional<std::pair<std::uint64_t, ShownSpectrum>> done_;
    std::thread worker_;
};

}  // namespace tessary
