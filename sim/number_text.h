// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Locale-free number formatting, so that every run writes the same bytes.
#pragma once

#include <string>

namespace tessary::sim {

// Scientific notation with 17 significant digits (e.g. -1.2345678901234567e-03): enough to read
// back the same double, and only characters that the matrix reader's real syntax accepts.
std::string exactText(double value);

// Fixed notation with the given number of decimals (e.g. 72.4).
std::string fixedText(double value, int decimals);

}  // namespace tessary::sim
