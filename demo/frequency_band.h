// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The band a listener solos: from a drag across the spectrum's frequency axis, from one of its
// 1/3-octave bars, or from what a report's "Listen for" line names.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tessary {

struct FrequencyBand {
    double lower = 0.0;  // Hz
    double upper = 0.0;  // Hz
    bool operator==(const FrequencyBand&) const = default;
};

// The audible range a band is kept within.
inline constexpr double kLowestBandFrequency = 20.0;
inline constexpr double kHighestBandFrequency = 20000.0;

// A drag from one frequency to the other, in either direction, kept within the audible range. A
// drag narrower than a sixth of an octave (a click, a slip of the hand) gives the sixth of an
// octave around its middle: a narrower band would let through too little to hear.
FrequencyBand bandOfDrag(double from, double to);

// A named band of a "Listen for" line, as the window offers it.
struct NamedBand {
    std::string name;  // the words of the line that name it, e.g. "near 2.7 kHz"
    FrequencyBand band;
    bool operator==(const NamedBand&) const = default;
};

// The bands a "Listen for" line names, in the order it names them: a range ("2.4 to 2.6 kHz",
// "at 0.5 to 1 kHz") is that range; "above 8 kHz" runs from there to the top of the audible range;
// a single frequency ("near 12 kHz", "the 1.6 kHz ... ring", "near 520 Hz") is the 1/3 octave
// around it. Frequencies without a unit ("600 times a second") are not bands. Any other line
// gives none.
std::vector<NamedBand> bandsNamedIn(std::string_view listenFor);

}  // namespace tessary
