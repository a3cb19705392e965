// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The report lines that name the frequencies a demo's spectrum is read against: the phase
// frequency (whose harmonics are the lines of the spectrum), the stroke frequency, the PWM
// switching frequency where there is one, and the stator's natural frequencies by mode order:
//
//   Phase frequency [Hz] : 200.0
//   Stroke frequency [Hz] : 600.0
//   Switching frequency [Hz] : 2500
//   Stator modes [Hz] : 2:1634 4:6541 0:10883
//
// The generator writes them; the spectrum window reads them back from the report it shows.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessary::sim {

enum class MarkerKind { Phase, Stroke, Switching, StatorModes };

// "<label> : <value>".
std::string markerLine(MarkerKind kind, std::string_view value);

struct StatorModeMarker {
    int order;
    double frequency;  // Hz
    bool operator==(const StatorModeMarker&) const = default;
};

struct SpectrumMarkers {
    std::optional<double> phaseFrequency;      // Hz
    std::optional<double> strokeFrequency;     // Hz
    std::optional<double> switchingFrequency;  // Hz
    std::vector<StatorModeMarker> statorModes;
};

// The markers of a report's lines. A line that is missing leaves its marker out; so does a line
// whose value is not what it should be (not a number, not positive and finite, a mode without
// its order), as a whole: a half-read line would mark the wrong frequencies. Other lines are
// passed over. Where a label comes twice, the last readable line counts.
SpectrumMarkers parseMarkers(const std::vector<std::string>& reportLines);
// The same, a line at a time, for a report too long to copy into a list of lines first: each line
// in the report's order.
void readMarkerLine(SpectrumMarkers& markers, std::string_view line);

}  // namespace tessary::sim
