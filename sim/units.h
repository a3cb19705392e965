// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Physical constants and unit conversions shared by the drive model.
#pragma once

#include <numbers>

namespace tessary::sim {

inline constexpr double kPi = std::numbers::pi;
inline constexpr double kVacuumPermeability = 4.0e-7 * kPi;  // H/m (to 1e-9, ample here)

constexpr double degrees(double value)
{
    return value * kPi / 180.0;
}
constexpr double toDegrees(double radians)
{
    return radians * 180.0 / kPi;
}
constexpr double rpmToRadPerSecond(double rpm)
{
    return rpm * 2.0 * kPi / 60.0;
}

}  // namespace tessary::sim
