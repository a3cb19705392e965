// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Sound radiation from the stator surface to the listener (the Z_air block of the model diagram).
//
// The stack's outer cylinder (radius a, length L) vibrates radially as w = v cos(n phi), uniform
// along its length; the end shields take no part in the radial modes. Its radiated power is that
// of a finite cylinder in a rigid cylindrical baffle, from the axial wavenumber spectrum of the
// velocity (Junger and Feit):
//   sigma_n = (2 L / (pi^2 a)) int_0^(pi/2) sinc^2(k L sin(t) / 2) / (cos(t) |H_n'(k a cos t)|^2) dt
// (H_n: Hankel function of the second kind), which tends to the infinite cylinder's
// 2 / (pi k a |H_n'(k a)|^2) for long cylinders and to 1 far above k a = n.
//
// The listener stands in the stack's mid-plane at the distance given, on the mode's antinode (for
// the stator, on phase a's pole axis). The level there, averaged over the listener's azimuth (the
// mode's cos(n phi) pattern), is the level the radiated power gives spread evenly over a sphere of
// that radius: |p| = rho c |v| sqrt(sigma S / (4 pi r^2)), S = 2 pi a L, for every order. The
// transfer's phase is the infinite cylinder's.
//
// The transfer leaves out the travel time (r - a) / c from the surface to the listener, the pure
// delay exp(-j k (r - a)): the pressure it gives belongs to the instant the surface moved, so that
// a chart shows current, force and sound of one event together.
#pragma once

#include <complex>
#include <vector>

namespace tessary::sim {

struct Air {
    double density = 1.204;     // kg/m^3 at 20 degrees Celsius, 101.325 kPa
    double soundSpeed = 343.2;  // m/s at 20 degrees Celsius
};

class CylinderRadiator {
public:
    CylinderRadiator(double radius, double length, double listeningDistance, int modeOrder, Air air = {});

    // Pressure at the listener per unit surface velocity at the antinode, Pa per m/s, without
    // the travel time; 0 at 0 Hz.
    std::complex<double> transfer(double frequency) const;
    // Radiated power over rho c S <v^2>, <v^2> the surface's mean-square velocity.
    double radiationEfficiency(double frequency) const;

    double radius() const { return radius_; }
    double length() const { return length_; }
    int order() const { return order_; }

private:
    double radius_;
    double length_;
    double distance_;
    int order_;
    Air air_;
    // The efficiency on a logarithmic frequency grid, interpolated in between (the integral is
    // too slow for every bin of every window).
    std::vector<double> gridEfficiency_;
};

// The radiation efficiency of the baffled finite cylinder (see above), computed by quadrature.
double finiteCylinderEfficiency(int order, double ka, double kL);
// The infinite cylinder's, 2 / (pi k a |H_n'(k a)|^2).
double infiniteCylinderEfficiency(int order, double ka);

}  // namespace tessary::sim
