#include "sim/stator_mode.h"

#include "sim/units.h"

#include <cmath>
#include <stdexcept>

namespace tessary::sim {

StatorGeometry StatorGeometry::withDoubleYoke() const
{
    StatorGeometry thicker = *this;
    thicker.outerRadius += yokeThickness;
    thicker.yokeThickness *= 2.0;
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

StatorMode statorMode(const StatorGeometry& g)
{
    constexpr double n = StatorGeometry::kModeOrder;
    const double radius = g.yokeMeanRadius();
    const double h = g.yokeThickness;
    const double ringMass = g.steelDensity * 2.0 * kPi * radius * h * g.stackLength;
    // Radial shape cos(n phi) with amplitude 1 over the observed pole; the tangential motion of
    // inextensional bending (amplitude 1/n) adds 1/n^2 to the ring's modal mass. Of the six poles,
    // sum cos^2(n phi_k) = 3, so the attached mass counts by half.
    const double ringModalMass = 0.5 * ringMass * (1.0 + 1.0 / (n * n));
    const double modalMass = ringModalMass + 0.5 * g.attachedMass;
    // Ring bending: omega^2 = E I / (rho A R^4) * n^2 (n^2 - 1)^2 / (n^2 + 1), I / A = h^2 / 12.
    const double ringOmegaSquared = g.youngsModulus * h * h / (12.0 * g.steelDensity * std::pow(radius, 4))
                                    * n * n * (n * n - 1.0) * (n * n - 1.0) / (n * n + 1.0);
    const double modalStiffness = ringModalMass * ringOmegaSquared;
    // The two poles of a phase both push on the mode: per unit pole force the lumped mass and
    // stiffness are half the modal ones.
    const double mass = 0.5 * modalMass;
    const double stiffness = 0.5 * modalStiffness;
    const double zeta = statorDampingRatio(std::sqrt(stiffness / mass) / (2.0 * kPi));
    return {mass, stiffness, 2.0 * zeta * std::sqrt(stiffness * mass)};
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
