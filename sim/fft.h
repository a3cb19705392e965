// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// In-place discrete Fourier transform, computed by FFTW.
#pragma once

#include <complex>
#include <vector>

namespace tessary::sim {

// Forward: X_k = sum_n x_n exp(-2 pi j k n / N). Inverse: the conjugate sum divided by N, so that
// inverse(forward(x)) = x. Any size but 0 (which throws std::invalid_argument); powers of two
// are the fastest. Safe to call from several threads at once.
void forwardFft(std::vector<std::complex<double>>& data);
void inverseFft(std::vector<std::complex<double>>& data);

}  // namespace tessary::sim
