// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/fft.h"

#include <fftw3.h>

#include <mutex>
#include <stdexcept>

namespace tessary::sim {

namespace {

// FFTW's planner keeps global state and may not run on two threads at once; executing a plan may.
std::mutex plannerMutex;

void transform(std::vector<std::complex<double>>& data, int sign)
{
    if (data.empty())
        throw std::invalid_argument("FFT of no samples");
    // std::complex<double> has the layout of fftw_complex (C++ [complex.numbers]), so the
    // transform runs on the vector's own storage. FFTW_ESTIMATE plans without trial runs, which
    // would overwrite the data and cost far more than the one transform.
    auto* samples = reinterpret_cast<fftw_complex*>(data.data());
    fftw_plan plan;
    {
        const std::lock_guard lock(plannerMutex);
        plan = fftw_plan_dft_1d(static_cast<int>(data.size()), samples, samples, sign, FFTW_ESTIMATE);
    }
    if (!plan)
        throw std::runtime_error("FFTW could not plan the transform");
    fftw_execute(plan);
    const std::lock_guard lock(plannerMutex);
    fftw_destroy_plan(plan);
}

}  // namespace

void forwardFft(std::vector<std::complex<double>>& data) { transform(data, FFTW_FORWARD); }

void inverseFft(std::vector<std::complex<double>>& data)
{
    transform(data, FFTW_BACKWARD);
    const double scale = 1.0 / static_cast<double>(data.size());
    for (auto& value : data)
        value *= scale;
}

}  // namespace tessary::sim
