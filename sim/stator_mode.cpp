// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/stator_mode.h"

#include "sim/stator_mode_table.h"
#include "sim/units.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tessary::sim {

// Models each stator mode as a damped mass on a spring and steps it through time. statorMode
// checks the geometry against the modal table, interpolates the table by yoke thickness and
// derives stiffness and damping; ModeIntegrator turns those into fixed coefficients, which advance
// applies to its stored displacement and velocity. withYokeFactor prepares a geometry for such a
// lookup: outer radius and yoke thickness grow by the same amount, so the yoke's inner radius
// stays where it was.
StatorGeometry StatorGeometry::withYokeFactor(double factor) const
{
    StatorGeometry thicker = *this;
    thicker.outerRadius += (factor - 1.0) * yokeThickness;
    thicker.yokeThickness *= factor;
    return thicker;
}

double StatorMode::naturalFrequency() const
{
    return std::sqrt(stiffness / mass) / (2.0 * kPi);
}

double StatorMode::dampingRatio() const
{
    return damping / (2.0 * std::sqrt(stiffness * mass));
}

double StatorMode::dampedFrequency() const
{
    const double zeta = dampingRatio();
    // Real only for a damping ratio up to 1; above that the root is NaN.
    return naturalFrequency() * std::sqrt(1.0 - zeta * zeta);
}

double statorDampingRatio(double naturalFrequency)
{
    // The ratio rises linearly with frequency: 1634 Hz gives 0.1071 / (2 pi), or about 1.7 % of
    // critical.
    return (2.76e-5 * naturalFrequency + 0.062) / (2.0 * kPi);
}

namespace {

bool same(double a, double b)
{
    return std::abs(a - b) <= 1e-9 * std::abs(b);
}

// The table holds one stator: only its yoke's thickness may change.
void checkTableStator(const StatorGeometry& g)
{
    using T = StatorModeTableGeometry;
    // The yoke's thickness is left out because tabulated interpolates over it. The other values
    // compared here are fixed in the table, so a changed one would get frequencies and masses of a
    // different stator.
    if (!same(g.boreRadius(), T::boreRadius) || !same(g.poleTipRadius, T::poleTipRadius)
        || !same(g.poleWidth, T::poleWidth) || !same(g.stackLength, T::stackLength)
        || !same(g.youngsModulus, T::youngsModulus) || !same(g.steelDensity, T::steelDensity)
        || !same(g.coilMass, T::coilMass))
        throw std::invalid_argument("the stator differs from the one of the modal table; "
                                    "run sim/validation/stator_modes.py --write-table");
}

TabulatedMode tabulated(const StatorGeometry& g, std::size_t column)
{
    const double factor = g.yokeThickness / StatorModeTableGeometry::yokeThickness;
    const auto& table = kStatorModeTable;
    // Written as a negated range so that a NaN factor is refused too. The small margins admit a
    // factor that rounding has pushed just past an end row.
    if (!(factor >= table.front().yokeFactor * (1.0 - 1e-12) && factor <= table.back().yokeFactor * (1.0 + 1e-12)))
        throw std::invalid_argument("the yoke's thickness lies outside the modal table");
    std::size_t upper = 1;
    // Finds the first row at or above the factor, starting from the second so that a lower
    // neighbour exists. This needs at least two rows in rising order. With rows at 1.0 and 1.5, a
    // factor of 1.2 gives t = 0.4.
    while (upper + 1 < table.size() && table[upper].yokeFactor < factor)
        ++upper;
    const StatorModeTableRow& a = table[upper - 1];
    const StatorModeTableRow& b = table[upper];
    // The clamp returns the end row itself for a factor within the margin, rather than
    // extrapolating.
    const double t = std::clamp((factor - a.yokeFactor) / (b.yokeFactor - a.yokeFactor), 0.0, 1.0);
    const TabulatedMode& x = a.modes[column];
    const TabulatedMode& y = b.modes[column];
    return {x.frequency + t * (y.frequency - x.frequency), x.mass + t * (y.mass - x.mass),
            x.surfaceRatio + t * (y.surfaceRatio - x.surfaceRatio)};
}

}  // namespace

StatorMode statorMode(const StatorGeometry& g, int order)
{
    const auto column = std::find(kStatorModeOrders.begin(), kStatorModeOrders.end(), order);
    if (column == kStatorModeOrders.end())
        throw std::invalid_argument("the stator model has modes of order 0, 2 and 4");
    checkTableStator(g);
    const TabulatedMode modal = tabulated(g, static_cast<std::size_t>(column - kStatorModeOrders.begin()));
    StatorMode mode;
    mode.order = order;
    mode.mass = modal.mass;
    const double omega = 2.0 * kPi * modal.frequency * g.frequencyScale;
    mode.stiffness = modal.mass * omega * omega;
    mode.damping = 2.0 * statorDampingRatio(mode.naturalFrequency()) * std::sqrt(mode.stiffness * mode.mass);
    mode.surfaceRatio = modal.surfaceRatio;
    // Phase j's poles sit 60 j degrees (and 180 more) from phase a's. For even orders the shapes
    // there are 1 or -1/2 and 0 or +-sqrt(3)/2: rounded to those, so that the weights are exact.
    for (int j = 0; j < 3; ++j) {
        const double angle = order * j * kPi / 3.0;
        mode.phaseWeights[static_cast<std::size_t>(j)] = 0.5 * std::round(2.0 * std::cos(angle));
        mode.quadratureWeights[static_cast<std::size_t>(j)] =
            0.5 * std::sqrt(3.0) * std::round(std::sin(angle) / (0.5 * std::sqrt(3.0)));
    }
    return mode;
}

std::vector<StatorMode> statorModes(const StatorGeometry& geometry)
{
    std::vector<StatorMode> modes;
    for (int order : kStatorModeOrders)
        modes.push_back(statorMode(geometry, order));
    return modes;
}

// The reference points into the caller's vector and must not outlive it or a change that moves its
// elements.
const StatorMode& ovalisingMode(const std::vector<StatorMode>& modes)
{
    const auto found = std::find_if(modes.begin(), modes.end(), [](const StatorMode& m) { return m.order == 2; });
    if (found == modes.end())
        throw std::invalid_argument("no ovalising mode");
    return *found;
}

ModeIntegrator::ModeIntegrator(const StatorMode& mode, double step)
{
    const double omega = std::sqrt(mode.stiffness / mode.mass);
    const double sigma = 0.5 * mode.damping / mode.mass;
    // At or above critical damping omegaD would be zero or NaN, and the coefficients below divide
    // by it.
    if (sigma >= omega)
        throw std::invalid_argument("stator mode must be underdamped");
    const double omegaD = std::sqrt(omega * omega - sigma * sigma);
    // The coefficients are the exact solution for a force held constant over one step, so they
    // hold for this step length and mode only.
    const double decay = std::exp(-sigma * step);
    const double c = std::cos(omegaD * step);
    const double s = std::sin(omegaD * step);
    // exp(A t) for A = [[0, 1], [-omega^2, -2 sigma]].
    xx_ = decay * (c + sigma / omegaD * s);
    xv_ = decay * s / omegaD;
    vx_ = -decay * omega * omega / omegaD * s;
    vv_ = decay * (c - sigma / omegaD * s);
    // A^-1 (exp(A t) - I) [0, 1/m].
    xf_ = (1.0 - vv_ - 2.0 * sigma * xv_) / (mode.mass * omega * omega);
    vf_ = xv_ / mode.mass;
}

void ModeIntegrator::advance(double force)
{
    // Both new values need the old pair, so neither member is overwritten until both are computed.
    const double x = xx_ * x_ + xv_ * v_ + xf_ * force;
    const double v = vx_ * x_ + vv_ * v_ + vf_ * force;
    x_ = x;
    v_ = v;
}

}  // namespace tessary::sim
