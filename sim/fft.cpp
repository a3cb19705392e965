// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/fft.h"

#include "sim/units.h"

#include <stdexcept>
#include <utility>

namespace tessary::sim {

namespace {

void transform(std::vector<std::complex<double>>& data, double sign)
{
    const std::size_t n = data.size();
    if (n == 0 || (n & (n - 1)) != 0)
        throw std::invalid_argument("FFT size must be a power of two");
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(data[i], data[j]);
    }
    // Twiddles from the library's sine and cosine, not by recurrence, so that rounding does not
    // build up over the 13 stages of an 8192-point transform.
    std::vector<std::complex<double>> twiddle(n / 2);
    for (std::size_t k = 0; k < n / 2; ++k)
        twiddle[k] = std::polar(1.0, sign * 2.0 * kPi * static_cast<double>(k) / static_cast<double>(n));
    for (std::size_t length = 2; length <= n; length <<= 1) {
        const std::size_t stride = n / length;
        for (std::size_t start = 0; start < n; start += length) {
            for (std::size_t k = 0; k < length / 2; ++k) {
                const std::complex<double> a = data[start + k];
                const std::complex<double> b = data[start + k + length / 2] * twiddle[k * stride];
                data[start + k] = a + b;
                data[start + k + length / 2] = a - b;
            }
        }
    }
}

}  // namespace

void forwardFft(std::vector<std::complex<double>>& data) { transform(data, -1.0); }

void inverseFft(std::vector<std::complex<double>>& data)
{
    transform(data, 1.0);
    const double scale = 1.0 / static_cast<double>(data.size());
    for (auto& value : data)
        value *= scale;
}

}  // namespace tessary::sim
