// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/stator_mode_text.h"

#include "sim/number_text.h"

#include <charconv>

namespace tessary::sim {

namespace {

// Shortest text that reads back as the same double.
std::string exact(double value)
{
    // The shortest form of a double takes at most 24 characters, so the conversion cannot run out
    // of room. std::to_chars writes no terminator, which is why the string is built from the end
    // pointer.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

std::string statorModesText(const StatorGeometry& stator)
{
    std::string text = "# stator geometry, SI units\n";
    const std::pair<const char*, double> figures[] = {
        {"bore_radius", stator.boreRadius()},      {"yoke_thickness", stator.yokeThickness},
        {"pole_tip_radius", stator.poleTipRadius}, {"pole_width", stator.poleWidth},
        {"stack_length", stator.stackLength},      {"youngs_modulus", stator.youngsModulus},
        {"steel_density", stator.steelDensity},    {"coil_mass", stator.coilMass},
    };
    for (const auto& [name, value] : figures)
        text += std::string(name) + " " + exact(value) + "\n";
    text += "# mode yoke-factor order frequency-Hz lumped-mass-kg surface-ratio\n";
    // Every table row and the midpoints between, where the interpolation is checked.
    for (int k = 0; k <= 40; ++k) {
        const double factor = 0.5 + 0.0625 * k;
        for (const StatorMode& mode : statorModes(stator.withYokeFactor(factor)))
            text += "mode " + exact(factor) + " " + std::to_string(mode.order) + " "
                    + fixedText(mode.naturalFrequency(), 1) + " " + fixedText(mode.mass, 5) + " "
                    + fixedText(mode.surfaceRatio, 4) + "\n";
    }
    return text;
}

}  // namespace tessary::sim
