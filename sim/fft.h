// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// In-place radix-2 fast Fourier transform.
#pragma once

#include <complex>
#include <vector>

namespace tessary::sim {

// Forward: X_k = sum_n x_n exp(-2 pi j k n / N). Inverse: the conjugate sum divided by N, so that
// inverse(forward(x)) = x. The size must be a power of two.
void forwardFft(std::vector<std::complex<double>>& data);
void inverseFft(std::vector<std::complex<double>>& data);

}  // namespace tessary::sim
