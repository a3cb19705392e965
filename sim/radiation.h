// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Sound radiation from the stator surface to the listener (the Z_air block of the model diagram).
//
// Each stator mode radiates on its own: the vibrating stack is replaced by a sphere of the same
// surface whose surface moves in the Legendre pattern of the mode's order, with the velocity of
// the yoke over phase a's pole at the pattern's pole; the listener stands on that axis. The exact
// solution of the wave equation outside such a sphere gives, with time dependence exp(j omega t),
//   p(r) = -j rho c v h_n(k r) / h_n'(k a)         (h_n: spherical Hankel function, 2nd kind)
// which rises steeply with frequency below k a ~ n, as the poor low-frequency radiation of an
// ovalising frame does, and tends to rho c v a / r far above.
//
// The transfer leaves out the travel time (r - a) / c from the surface to the listener, the pure
// delay exp(-j k (r - a)): the pressure it gives belongs to the instant the surface moved, so that
// a chart shows current, force and sound of one event together.
#pragma once

#include <complex>

namespace tessary::sim {

struct Air {
    double density = 1.204;      // kg/m^3 at 20 degrees Celsius, 101.325 kPa
    double soundSpeed = 343.2;   // m/s at 20 degrees Celsius
};

class SphereRadiator {
public:
    SphereRadiator(double sphereRadius, double listeningDistance, int modeOrder, Air air = {});

    // The sphere with the surface of the stack's outer cylinder (the end shields do not take part
    // in the stator's radial modes).
    static SphereRadiator forStack(double stackRadius, double stackLength, double listeningDistance,
                                   int modeOrder, Air air = {});

    // Pressure at the listener per unit surface velocity, Pa per m/s, without the travel time;
    // 0 at 0 Hz.
    std::complex<double> transfer(double frequency) const;

    double sphereRadius() const { return radius_; }
    double listeningDistance() const { return distance_; }

private:
    double radius_;
    double distance_;
    int order_;
    Air air_;
};

// h_n(x) of the second kind (outgoing waves for exp(j omega t)) and its derivative, x > 0.
std::complex<double> sphericalHankel2(int order, double x);
std::complex<double> sphericalHankel2Derivative(int order, double x);

}  // namespace tessary::sim
