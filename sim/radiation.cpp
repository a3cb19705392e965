// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/radiation.h"

#include "sim/units.h"

#include <cmath>
#include <stdexcept>

namespace tessary::sim {

std::complex<double> sphericalHankel2(int order, double x)
{
    // h_n(x) = j^(n+1) exp(-j x) / x * sum_k (-j)^k (n+k)! / (k! (n-k)! (2x)^k): a finite sum.
    const std::complex<double> j(0.0, 1.0);
    std::complex<double> sum = 0.0;
    std::complex<double> power = 1.0;  // (-j)^k / (2x)^k
    double factorials = 1.0;           // (n+k)! / (k! (n-k)!)
    for (int k = 0; k <= order; ++k) {
        sum += factorials * power;
        power *= -j / (2.0 * x);
        factorials *= static_cast<double>((order + k + 1) * (order - k)) / (k + 1);
    }
    return std::pow(j, order + 1) * std::exp(-j * x) / x * sum;
}

std::complex<double> sphericalHankel2Derivative(int order, double x)
{
    if (order == 0)
        return -sphericalHankel2(1, x);
    return sphericalHankel2(order - 1, x) - static_cast<double>(order + 1) / x * sphericalHankel2(order, x);
}

SphereRadiator::SphereRadiator(double sphereRadius, double listeningDistance, int modeOrder, Air air)
    : radius_(sphereRadius), distance_(listeningDistance), order_(modeOrder), air_(air)
{
    if (!(sphereRadius > 0.0) || !(listeningDistance >= sphereRadius) || modeOrder < 0)
        throw std::invalid_argument("the listener must stand outside the radiating sphere");
}

SphereRadiator SphereRadiator::forStack(double stackRadius, double stackLength, double listeningDistance,
                                        int modeOrder, Air air)
{
    const double surface = 2.0 * kPi * stackRadius * stackLength;
    return SphereRadiator(std::sqrt(surface / (4.0 * kPi)), listeningDistance, modeOrder, air);
}

std::complex<double> SphereRadiator::transfer(double frequency) const
{
    if (frequency <= 0.0)
        return 0.0;
    const double k = 2.0 * kPi * frequency / air_.soundSpeed;
    const std::complex<double> j(0.0, 1.0);
    return -j * air_.density * air_.soundSpeed * sphericalHankel2(order_, k * distance_)
           / sphericalHankel2Derivative(order_, k * radius_) * std::exp(j * k * (distance_ - radius_));
}

}  // namespace tessary::sim
