// SPDX-FileCopyrightText: 2026 The Tessary developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/spectrum_markers.h"

#include <array>
#include <charconv>
#include <cmath>

namespace tessary::sim {

namespace {

constexpr std::array<std::string_view, 4> kLabels = {"Phase frequency [Hz]", "Stroke frequency [Hz]",
                                                     "Switching frequency [Hz]", "Stator modes [Hz]"};

constexpr std::string_view kBlanks = " \t\r\n";

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    // A non-blank character is known to exist here, so the search from the end finds one too.
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// The value after "<label> :", or nothing when the line carries another label.
std::optional<std::string_view> valueAfter(std::string_view line, std::string_view label)
{
    line = trimmed(line);
    if (!line.starts_with(label))
        return std::nullopt;
    // Only blanks may stand between label and colon. A line that ends at the colon yields an empty
    // value, which the number and mode readers refuse.
    const std::string_view rest = trimmed(line.substr(label.size()));
    if (!rest.starts_with(':'))
        return std::nullopt;
    return trimmed(rest.substr(1));
}

// The whole text as a positive finite number; from_chars neither reads a locale nor skips blanks.
std::optional<double> frequencyValue(std::string_view text)
{
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing text such as "200.0 Hz". from_chars accepts "inf" and "nan",
    // hence the test for a finite value.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value <= 0.0)
        return std::nullopt;
    return value;
}

// Reads "2:1634 4:6541" as order 2 at 1634 Hz and order 4 at 6541 Hz. One bad token drops the
// whole list. The text must come in trimmed: a leading blank would make an empty first token,
// which has no colon.
std::optional<std::vector<StatorModeMarker>> modeList(std::string_view text)
{
    std::vector<StatorModeMarker> modes;
    while (!text.empty()) {
        const auto end = text.find_first_of(kBlanks);
        const std::string_view token = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : trimmed(text.substr(end));
        const auto colon = token.find(':');
        if (colon == std::string_view::npos)
            return std::nullopt;
        int order = 0;
        const auto [orderEnd, error] = std::from_chars(token.data(), token.data() + colon, order);
        // Order 0 is valid, a negative one is not. The comparison with the colon's position
        // refuses "2x:1634", where the number stops early.
        if (error != std::errc() || orderEnd != token.data() + colon || colon == 0 || order < 0)
            return std::nullopt;
        const auto frequency = frequencyValue(token.substr(colon + 1));
        if (!frequency)
            return std::nullopt;
        modes.push_back({order, *frequency});
    }
    if (modes.empty())
        return std::nullopt;
    return modes;
}

}  // namespace

std::string markerLine(MarkerKind kind, std::string_view value)
{
    return std::string(kLabels[static_cast<std::size_t>(kind)]) + " : " + std::string(value);
}

SpectrumMarkers parseMarkers(const std::vector<std::string>& reportLines)
{
    SpectrumMarkers markers;
    for (const std::string& line : reportLines)
        readMarkerLine(markers, line);
    return markers;
}

void readMarkerLine(SpectrumMarkers& markers, std::string_view line)
{
    // In the order of the first three labels, as the loop uses one index for both arrays.
    const std::array<std::optional<double>*, 3> single = {&markers.phaseFrequency, &markers.strokeFrequency,
                                                          &markers.switchingFrequency};
    for (std::size_t kind = 0; kind < single.size(); ++kind)
        if (const auto value = valueAfter(line, kLabels[kind]))
            if (const auto frequency = frequencyValue(*value))
                *single[kind] = frequency;
    if (const auto value = valueAfter(line, kLabels[static_cast<std::size_t>(MarkerKind::StatorModes)]))
        if (auto modes = modeList(*value))
            markers.statorModes = std::move(*modes);
}

}  // namespace tessary::sim
