// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/fft.h"

#include "data/runtime_library.h"

#include <fftw3.h>

#include <mutex>
#include <stdexcept>

namespace tessary::sim {

namespace {

// FFTW's library, loaded with the first transform: the program computes none before a spectrum
// or an explored drive is asked for, and need not map FFTW at every start.
struct FftwLibrary {
    decltype(&fftw_plan_dft_1d) planDft1d = nullptr;
    decltype(&fftw_execute) execute = nullptr;
    decltype(&fftw_destroy_plan) destroyPlan = nullptr;

    bool bind(RuntimeLibrary& library)
    {
        return library.bind(planDft1d, "fftw_plan_dft_1d") && library.bind(execute, "fftw_execute")
               && library.bind(destroyPlan, "fftw_destroy_plan");
    }
};

const FftwLibrary& fftw()
{
    // The stable name of the double-precision library, the one fftw3.h declares.
    static const FftwLibrary library = runtimeLibrary<FftwLibrary>("libfftw3.so.3");  // thread-safe initialisation
    if (!library.planDft1d)
        throw std::runtime_error("FFTW (libfftw3.so.3) could not be loaded");
    return library;
}

// FFTW's planner keeps global state and may not run on two threads at once; executing a plan may.
std::mutex plannerMutex;

void transform(std::vector<std::complex<double>>& data, int sign)
{
    if (data.empty())
        throw std::invalid_argument("FFT of no samples");
    const FftwLibrary& library = fftw();
    // std::complex<double> has the layout of fftw_complex (C++ [complex.numbers]), so the
    // transform runs on the vector's own storage. FFTW_ESTIMATE plans without trial runs, which
    // would overwrite the data and cost far more than the one transform.
    auto* samples = reinterpret_cast<fftw_complex*>(data.data());
    fftw_plan plan;
    {
        const std::lock_guard lock(plannerMutex);
        plan = library.planDft1d(static_cast<int>(data.size()), samples, samples, sign, FFTW_ESTIMATE);
    }
    if (!plan)
        throw std::runtime_error("FFTW could not plan the transform");
    library.execute(plan);
    const std::lock_guard lock(plannerMutex);
    library.destroyPlan(plan);
}

}  // namespace

void forwardFft(std::vector<std::complex<double>>& data)
{
    transform(data, FFTW_FORWARD);
}

void inverseFft(std::vector<std::complex<double>>& data)
{
    transform(data, FFTW_BACKWARD);
    const double scale = 1.0 / static_cast<double>(data.size());
    for (auto& value : data)
        value *= scale;
}

}  // namespace tessary::sim
