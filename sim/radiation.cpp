// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/radiation.h"

#include "sim/units.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tessary::sim {

namespace {

// H_n of the second kind, e^(j omega t): J_n - j Y_n.
std::complex<double> hankel2(int order, double x)
{
    return {std::cyl_bessel_j(static_cast<double>(order), x), -std::cyl_neumann(static_cast<double>(order), x)};
}

std::complex<double> hankel2Derivative(int order, double x)
{
    if (order == 0)
        return -hankel2(1, x);
    return hankel2(order - 1, x) - static_cast<double>(order) / x * hankel2(order, x);
}

double sincSquare(double x)
{
    if (std::abs(x) < 1e-8)
        return 1.0;
    const double s = std::sin(x) / x;
    return s * s;
}

// The grid: kGridPerOctave points per octave from kGridLowest up, enough for the audio range.
constexpr double kGridLowest = 10.0;  // Hz
constexpr int kGridPerOctave = 12;
constexpr int kGridPoints = 12 * kGridPerOctave;  // to 41 kHz

double gridFrequency(int i)
{
    return kGridLowest * std::exp2(static_cast<double>(i) / kGridPerOctave);
}

}  // namespace

double infiniteCylinderEfficiency(int order, double ka)
{
    return 2.0 / (kPi * ka * std::norm(hankel2Derivative(order, ka)));
}

double finiteCylinderEfficiency(int order, double ka, double kL)
{
    // Simpson's rule over t in [0, pi/2]; the integrand falls to 0 at pi/2 (evanescent there), and
    // the sinc^2 swings at most kL / 2 / pi times over the range.
    const int intervals = 2 * std::max(32, static_cast<int>(2.0 * kL));
    const double h = 0.5 * kPi / intervals;
    double sum = 0.0;
    for (int i = 0; i < intervals; ++i) {  // the last point (t = pi/2) contributes 0
        const double t = i * h;
        const double c = std::cos(t);
        const double value = sincSquare(0.5 * kL * std::sin(t)) / (c * std::norm(hankel2Derivative(order, ka * c)));
        sum += value * (i == 0 ? 1.0 : (i % 2 == 1 ? 4.0 : 2.0));
    }
    const double integral = sum * h / 3.0;
    return 2.0 * kL / (kPi * kPi * ka) * integral;
}

CylinderRadiator::CylinderRadiator(double radius, double length, double listeningDistance, int modeOrder, Air air)
    : radius_(radius), length_(length), distance_(listeningDistance), order_(modeOrder), air_(air)
{
    if (!(radius > 0.0) || !(length > 0.0) || !(listeningDistance > radius) || modeOrder < 0)
        throw std::invalid_argument("the listener must stand outside the radiating cylinder");
    gridEfficiency_.resize(kGridPoints + 1);
    for (int i = 0; i <= kGridPoints; ++i) {
        const double k = 2.0 * kPi * gridFrequency(i) / air_.soundSpeed;
        gridEfficiency_[static_cast<std::size_t>(i)] = finiteCylinderEfficiency(order_, k * radius_, k * length_);
    }
}

double CylinderRadiator::radiationEfficiency(double frequency) const
{
    if (frequency <= 0.0)
        return 0.0;
    const double position = std::log2(frequency / kGridLowest) * kGridPerOctave;
    const double k = 2.0 * kPi * frequency / air_.soundSpeed;
    if (position <= 0.0)
        return finiteCylinderEfficiency(order_, k * radius_, k * length_);
    // Far above the grid (k a > 40) every order radiates fully, the finite cylinder as the
    // infinite one; the demos' windows reach 200 kHz.
    if (position >= kGridPoints)
        return infiniteCylinderEfficiency(order_, k * radius_);
    // Linear in the logarithm of the efficiency, which follows a power of the frequency below
    // k a = n and changes slowly above.
    const int i = static_cast<int>(position);
    const double t = position - i;
    const double low = gridEfficiency_[static_cast<std::size_t>(i)];
    const double high = gridEfficiency_[static_cast<std::size_t>(i + 1)];
    return low * std::pow(high / low, t);
}

std::complex<double> CylinderRadiator::transfer(double frequency) const
{
    if (frequency <= 0.0)
        return 0.0;
    const double k = 2.0 * kPi * frequency / air_.soundSpeed;
    const double surface = 2.0 * kPi * radius_ * length_;
    const double magnitude =
        air_.density * air_.soundSpeed
        * std::sqrt(radiationEfficiency(frequency) * surface / (4.0 * kPi * distance_ * distance_));
    // The phase of the infinite cylinder's pressure, -j rho c v H_n(k r) / H_n'(k a), with the
    // travel time taken out.
    const std::complex<double> j(0.0, 1.0);
    const std::complex<double> shape = -j * hankel2(order_, k * distance_) / hankel2Derivative(order_, k * radius_)
                                       * std::exp(j * k * (distance_ - radius_));
    return magnitude * shape / std::abs(shape);
}

}  // namespace tessary::sim
