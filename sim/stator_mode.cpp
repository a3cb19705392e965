// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/stator_mode.h"

#include "sim/units.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tessary::sim {

double StatorGeometry::yokeMass() const
{
    return steelDensity * 2.0 * kPi * yokeMeanRadius() * yokeThickness * stackLength;
}

StatorGeometry StatorGeometry::withDoubleYoke() const
{
    StatorGeometry thicker = *this;
    thicker.outerRadius += yokeThickness;
    thicker.yokeThickness *= 2.0;
    // The poles stay where they are, so their centre of mass lies deeper below the new mid-surface.
    thicker.attachedDepth += 0.5 * yokeThickness;
    return thicker;
}

double StatorMode::naturalFrequency() const { return std::sqrt(stiffness / mass) / (2.0 * kPi); }

double StatorMode::dampingRatio() const { return damping / (2.0 * std::sqrt(stiffness * mass)); }

double StatorMode::dampedFrequency() const
{
    const double zeta = dampingRatio();
    return naturalFrequency() * std::sqrt(1.0 - zeta * zeta);
}

double statorDampingRatio(double naturalFrequency)
{
    return (2.76e-5 * naturalFrequency + 0.062) / (2.0 * kPi);
}

namespace {

// Modal mass and stiffness of the whole mode, for the radial amplitude W of the shape
// w = W cos(n phi) at phi = 0.
struct ModalProperties {
    double mass;
    double stiffness;
};

ModalProperties breathing(const StatorGeometry& g)
{
    // Uniform radial motion stretches the ring: hoop strain W / R, strain energy
    // 1/2 E (W / R)^2 h L 2 pi R. Every body moves with the whole amplitude.
    const double radius = g.yokeMeanRadius();
    return {g.yokeMass() + g.attachedMass,
            2.0 * kPi * g.youngsModulus * g.yokeThickness * g.stackLength / radius};
}

ModalProperties bending(const StatorGeometry& g, int order)
{
    const double n = order;
    const double n2 = n * n;
    const double radius = g.yokeMeanRadius();
    const double h = g.yokeThickness;
    // Inextensional bending: tangential displacement v = -(W / n) sin(n phi), bending strain energy
    // pi E h^3 L (n^2 - 1)^2 / (24 R^3) W^2, the ring's kinetic energy counts (1 + 1/n^2).
    const double ringMass = 0.5 * g.yokeMass() * (1.0 + 1.0 / n2);
    double stiffness = kPi * g.youngsModulus * h * h * h * g.stackLength * (n2 - 1.0) * (n2 - 1.0)
                       / (12.0 * radius * radius * radius);
    // Shear and rotary inertia of a ring that is not thin lower its frequencies (Jordan's factor):
    // omega^2 / (1 + (h^2 / 12 R^2) (n^2 - 1)(4 n^2 + 3) / (n^2 + 1)).
    stiffness /= 1.0 + h * h / (12.0 * radius * radius) * (n2 - 1.0) * (4.0 * n2 + 3.0) / (n2 + 1.0);
    // The cross-section turns by beta = (v - dw/dphi) / R = W (n^2 - 1) / (n R) sin(n phi). A body
    // whose centre of mass lies d inside the mid-surface moves tangentially by
    // v - d beta = -(W / n) (1 + d (n^2 - 1) / R) sin(n phi), and turns by beta about its centre of
    // mass. Over the six poles sum cos^2(n phi_k) = sum sin^2(n phi_k) = 3 for n = 2 and 4: the
    // bodies count by half.
    const double swing = 1.0 + g.attachedDepth * (n2 - 1.0) / radius;
    const double turn = g.attachedGyrationRadius * (n2 - 1.0) / (n * radius);
    const double attachedMass = 0.5 * g.attachedMass * (1.0 + swing * swing / n2 + turn * turn);
    return {ringMass + attachedMass, stiffness};
}

}  // namespace

StatorMode statorMode(const StatorGeometry& g, int order)
{
    if (order != 0 && (order < 2 || order % 2 != 0))
        throw std::invalid_argument("the poles of a 6/4 stator drive modes 0, 2, 4, ...");
    const ModalProperties modal = order == 0 ? breathing(g) : bending(g, order);
    // Both poles of a phase push on an even mode: per unit pole force the lumped mass and
    // stiffness are half the modal ones.
    StatorMode mode;
    mode.order = order;
    mode.mass = 0.5 * modal.mass;
    mode.stiffness = 0.5 * modal.stiffness * g.frequencyScale * g.frequencyScale;
    mode.damping = 2.0 * statorDampingRatio(mode.naturalFrequency()) * std::sqrt(mode.stiffness * mode.mass);
    // Phase j's poles sit 60 j degrees (and 180 more) from phase a's. For even orders the shape
    // there is 1 or -1/2: rounded to that, so that the weights are exact.
    for (int j = 0; j < 3; ++j)
        mode.phaseWeights[static_cast<std::size_t>(j)] = 0.5 * std::round(2.0 * std::cos(order * j * kPi / 3.0));
    return mode;
}

std::vector<StatorMode> statorModes(const StatorGeometry& geometry)
{
    std::vector<StatorMode> modes;
    for (int order : kStatorModeOrders)
        modes.push_back(statorMode(geometry, order));
    return modes;
}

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
    if (sigma >= omega)
        throw std::invalid_argument("stator mode must be underdamped");
    const double omegaD = std::sqrt(omega * omega - sigma * sigma);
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
    const double x = xx_ * x_ + xv_ * v_ + xf_ * force;
    const double v = vx_ * x_ + vv_ * v_ + vf_ * force;
    x_ = x;
    v_ = v;
}

}  // namespace tessary::sim
