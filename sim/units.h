// Physical constants and unit conversions shared by the drive model.
#pragma once

#include <numbers>

namespace tessary::sim {

inline constexpr double pi = std::numbers::pi;
inline constexpr double vacuumPermeability = 4.0e-7 * pi;  // H/m (to 1e-9, ample here)

constexpr double degrees(double value) { return value * pi / 180.0; }
constexpr double toDegrees(double radians) { return radians * 180.0 / pi; }
constexpr double rpmToRadPerSecond(double rpm) { return rpm * 2.0 * pi / 60.0; }

}  // namespace tessary::sim
