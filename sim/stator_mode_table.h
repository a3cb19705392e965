// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Written by sim/validation/stator_modes.py --write-table: do not edit by hand; run the script
// again when the stator's geometry or material changes (a test compares the figures below).
//
// The stator's radial modes of order 2, 4 and 0 by finite elements (plane stress, second-order
// triangles of at most 2 mm, coils as masses riding on the poles), per yoke
// thickness factor: natural frequency (Hz), lumped mass per unit force on a pole of phase a (kg)
// and the outer surface's amplitude of the order over the pole face's radial displacement.
#pragma once

#include <array>

namespace tessary::sim {

struct StatorModeTableGeometry {
    static constexpr double boreRadius = 0.048;
    static constexpr double yokeThickness = 0.012;
    static constexpr double poleTipRadius = 0.0303;
    static constexpr double poleWidth = 0.015685;
    static constexpr double stackLength = 0.07;
    static constexpr double youngsModulus = 200000000000.0;
    static constexpr double steelDensity = 7650.0;
    static constexpr double coilMass = 1.1;
};

struct TabulatedMode {
    double frequency;     // Hz
    double mass;          // kg
    double surfaceRatio;  // outer surface over pole face
};

struct StatorModeTableRow {
    double yokeFactor;
    std::array<TabulatedMode, 3> modes;  // orders 2, 4, 0
};

inline constexpr std::array<StatorModeTableRow, 21> kStatorModeTable{{
    {0.5, {{{863.0, 1.45423, 1.0891}, {3699.7, 1.44148, 0.8698}, {7706.5, 1.28365, 0.5979}}}},
    {0.625, {{{1112.9, 1.55397, 1.0803}, {4664.5, 1.54741, 0.8482}, {8588.3, 1.37416, 0.6495}}}},
    {0.75, {{{1356.7, 1.65761, 1.0730}, {5558.4, 1.65848, 0.8246}, {9245.7, 1.47314, 0.6843}}}},
    {0.875, {{{1591.8, 1.76588, 1.0670}, {6372.3, 1.77741, 0.7997}, {9738.8, 1.57679, 0.7078}}}},
    {1.0, {{{1817.1, 1.87836, 1.0620}, {7102.0, 1.90451, 0.7738}, {10110.4, 1.68375, 0.7236}}}},
    {1.125, {{{2031.5, 1.99458, 1.0576}, {7748.1, 2.04308, 0.7476}, {10391.1, 1.79261, 0.7340}}}},
    {1.25, {{{2234.7, 2.11426, 1.0537}, {8313.7, 2.19449, 0.7215}, {10603.3, 1.90208, 0.7406}}}},
    {1.375, {{{2426.7, 2.23730, 1.0502}, {8805.5, 2.36074, 0.6959}, {10763.3, 2.01217, 0.7446}}}},
    {1.5, {{{2607.5, 2.36314, 1.0469}, {9229.5, 2.54300, 0.6711}, {10883.0, 2.12263, 0.7467}}}},
    {1.625, {{{2777.3, 2.49184, 1.0438}, {9592.5, 2.74280, 0.6473}, {10970.8, 2.23388, 0.7475}}}},
    {1.75, {{{2936.4, 2.62298, 1.0409}, {9902.6, 2.96182, 0.6247}, {11033.5, 2.34482, 0.7473}}}},
    {1.875, {{{3085.5, 2.75656, 1.0381}, {10166.7, 3.20077, 0.6034}, {11076.0, 2.45738, 0.7466}}}},
    {2.0, {{{3224.7, 2.89249, 1.0354}, {10389.9, 3.46030, 0.5834}, {11102.0, 2.57247, 0.7457}}}},
    {2.125, {{{3354.6, 3.03020, 1.0328}, {10578.4, 3.74220, 0.5649}, {11114.6, 2.68274, 0.7437}}}},
    {2.25, {{{3475.8, 3.17008, 1.0303}, {10738.9, 4.04299, 0.5476}, {11116.1, 2.79856, 0.7422}}}},
    {2.375, {{{3588.6, 3.31192, 1.0278}, {10872.6, 4.37338, 0.5319}, {11108.4, 2.91423, 0.7405}}}},
    {2.5, {{{3693.7, 3.45561, 1.0254}, {10986.1, 4.71877, 0.5170}, {11093.0, 3.02978, 0.7385}}}},
    {2.625, {{{3791.4, 3.60102, 1.0231}, {11082.7, 4.97010, 0.4976}, {11071.1, 3.19527, 0.7422}}}},
    {2.75, {{{3882.2, 3.74825, 1.0208}, {11163.8, 5.44761, 0.4896}, {11043.7, 3.27690, 0.7360}}}},
    {2.875, {{{3966.5, 3.89742, 1.0187}, {11232.6, 5.87624, 0.4789}, {11011.8, 3.39676, 0.7341}}}},
    {3.0, {{{4044.7, 4.04815, 1.0165}, {11288.4, 6.31563, 0.4683}, {10975.8, 3.52463, 0.7330}}}},
}};

}  // namespace tessary::sim
