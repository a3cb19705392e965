// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/fft.h"

#include <fftw3.h>

#include <dlfcn.h>

#include <mutex>
#include <stdexcept>

namespace tessary::sim {

namespace {

// FFTW's library, loaded with the first transform: the program computes none before a spectrum
// or an explored drive is asked for, and need not map FFTW at every start. Loaded once and kept
// for the process's life.
struct FftwLibrary {
    decltype(&fftw_plan_dft_1d) planDft1d = nullptr;
    decltype(&fftw_execute) execute = nullptr;
    decltype(&fftw_destroy_plan) destroyPlan = nullptr;

    // Every function is null when the library or one of them is missing.
    FftwLibrary()
    {
        // The stable name of the double-precision library, the one fftw3.h declares.
        void* library = ::dlopen("libfftw3.so.3", RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (library == nullptr)
            return;
        planDft1d = reinterpret_cast<decltype(planDft1d)>(::dlsym(library, "fftw_plan_dft_1d"));
        execute = reinterpret_cast<decltype(execute)>(::dlsym(library, "fftw_execute"));
        destroyPlan = reinterpret_cast<decltype(destroyPlan)>(::dlsym(library, "fftw_destroy_plan"));
        if (!planDft1d || !execute || !destroyPlan) {
            planDft1d = nullptr;
            execute = nullptr;
            destroyPlan = nullptr;
        }
    }
};

const FftwLibrary& fftw()
{
    static const FftwLibrary library;  // thread-safe initialisation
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

void forwardFft(std::vector<std::complex<double>>& data) { transform(data, FFTW_FORWARD); }

void inverseFft(std::vector<std::complex<double>>& data)
{
    transform(data, FFTW_BACKWARD);
    const double scale = 1.0 / static_cast<double>(data.size());
    for (auto& value : data)
        value *= scale;
}

}  // namespace tessary::sim
