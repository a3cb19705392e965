// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/matrix_file.h"

#include "sim/number_text.h"

#include <stdexcept>

namespace tessary::sim {

std::string matrixFileText(double sampleInterval, const std::vector<double>& pressure,
                           const std::vector<double>& current, const std::vector<double>& force)
{
    const std::size_t count = pressure.size();
    // Checked before any indexing, since the loop reads all three traces up to the pressure's
    // length. Empty traces are refused too.
    if (current.size() != count || force.size() != count || count == 0)
        throw std::invalid_argument("the traces of a data file must have one length");
    std::string text = "1 " + std::to_string(count) + " 1 4\r\n";
    // A number takes at most 24 characters (sign, 17 digits, point, e-308), so 25 leaves room for
    // its separator.
    text.reserve(count * 4 * 25 + text.size());
    for (std::size_t n = 0; n < count; ++n) {
        // Multiplying by the index keeps rounding errors from adding up over a long trace.
        text += exactText(static_cast<double>(n) * sampleInterval);
        text += ' ';
        text += exactText(pressure[n]);
        text += ' ';
        text += exactText(current[n]);
        text += ' ';
        text += exactText(force[n]);
        text += "\r\n";
    }
    return text;
}

}  // namespace tessary::sim
