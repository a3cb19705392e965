// The stator's ovalising vibration: mode 2 of the yoke ring, which the two diametrically opposite
// poles of a phase drive. Reduced to the lumped mass-spring-damper of the model diagram, whose
// coordinate is the radial displacement of the yoke over one pole of the phase:
//   m x'' + c x' + k x = F_n   (F_n: the normal force on that pole, x positive inwards)
// A phase whose poles sit at 120 degrees of mode angle from the observed pole moves that point by
// cos(2 * 60 deg) = -1/2 of what it moves its own: hence a_a - 1/2 a_b - 1/2 a_c.
#pragma once

namespace tessary::sim {

struct StatorGeometry {
    double outerRadius = 0.060;       // m
    double yokeThickness = 0.012;     // m
    double stackLength = 0.070;       // m
    double youngsModulus = 200e9;     // Pa, electrical steel in the plane of the laminations
    double steelDensity = 7650.0;     // kg/m^3
    // Poles and coils ride on the yoke: they add inertia but no bending stiffness.
    double attachedMass = 2.0;        // kg
    static constexpr int kModeOrder = 2;

    double yokeMeanRadius() const { return outerRadius - 0.5 * yokeThickness; }
    // The same stator with a yoke twice as thick, grown outwards (bore, poles and coils unchanged).
    StatorGeometry withDoubleYoke() const;
};

struct StatorMode {
    double mass;       // kg, per pole of the phase
    double stiffness;  // N/m
    double damping;    // N s/m

    double naturalFrequency() const;  // Hz, undamped
    double dampingRatio() const;
    double dampedFrequency() const;   // Hz, the ring-down frequency
};

// Mode 2 of the yoke as a thin ring in inextensional bending, with the attached mass added.
StatorMode statorMode(const StatorGeometry& geometry);

// Modal damping ratio of laminated stators as measured over many machines:
// zeta = (2.76e-5 s * f + 0.062) / (2 pi).
double statorDampingRatio(double naturalFrequency);

// Advances the mode by fixed steps with the force held over each step. The step is exact for such
// a force (zero-order hold), so the lightly damped ring neither gains nor loses energy numerically.
class ModeIntegrator {
public:
    ModeIntegrator(const StatorMode& mode, double step);

    void advance(double force);
    double displacement() const { return x_; }
    double velocity() const { return v_; }

private:
    double xx_, xv_, vx_, vv_;  // state transition over one step
    double xf_, vf_;            // response to the held force
    double x_ = 0.0;
    double v_ = 0.0;
};

}  // namespace tessary::sim
